#include "graphics/graph_window_win.h"

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/gdi_canvas_win.h"
#include "graphics/graph_overlay.h"
#include "graphics/graphs.h"
#include "graphics/picture.h"
#include "graphics/wallpaper_win.h"
#include "graphics/world_map.h"
#include "platform/dpi_scale.h"
#include "platform/dpi_win.h"
#include "platform/time_zone_rules.h"
#include "resources/resource_ids.h"
#include "shell/app_win.h"

namespace korvana::win {

namespace {

// Not a documented style of its own: the bit is part of the window's style
// word as the program has always made it.
constexpr DWORD kGraphWindowLowStyleBit = 0x0002;
// The labels' character cell at 96 DPI: as tall as the system font's.
constexpr int kLabelCellPixels = 16;

HWND g_window = nullptr;
ProgramState* g_state = nullptr;
int g_width = 0;   // W: the screen's width, pixels
int g_height = 0;  // H: the screen's height, pixels

// The overlay: the title and the hint go after kOverlayTextMs, when the
// picture kept without them comes back.
constexpr UINT_PTR kOverlayTimer = 1;
HBITMAP g_settled = nullptr;  // the graphic with its legend and ring, without the texts
int g_textsShownFor = 0;      // the command whose texts were shown since the window opened
int g_mapWidth = 800;         // the last map's own size, pixels
int g_mapHeight = 400;

void HideGraphWindow(HWND window) {
  if (g_state != nullptr) g_state->LastGraphicsCommand = 0;
  KillTimer(window, kOverlayTimer);
  g_textsShownFor = 0;
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, g_width, g_height, SWP_HIDEWINDOW);
}

COLORREF ColourOf(const Rgb& colour) { return RGB(colour.red, colour.green, colour.blue); }

std::wstring Wide(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), length);
  text.resize(text.size() - 1);
  return text;
}

HFONT OverlayFont(int height, bool bold) {
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Arial");
}

void FillBox(HDC dc, const OverlayBox& box, COLORREF colour) {
  const RECT rect = {box.left, box.top, box.right, box.bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void TextInBox(HDC dc, const std::string& text, const OverlayBox& box, UINT format) {
  RECT rect = {box.left, box.top, box.right, box.bottom};
  const std::wstring wide = Wide(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
            format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A ring of several pixels: red, with a thin light edge outside, seen on
// any colour of the maps.
void DrawRing(HDC dc, int x, int y, int radius) {
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HPEN edge = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  Ellipse(dc, x - radius - 2, y - radius - 2, x + radius + 3, y + radius + 3);
  HPEN ring = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  SelectObject(dc, ring);
  Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(edge);
  DeleteObject(ring);
}

// The legend and the ring: they stay as long as the map does.
void DrawLastingOverlay(HDC dc, const GraphOverlay& overlay) {
  if (overlay.legend.empty()) return;
  SetTextCharacterExtra(dc, 0);  // the graphics' own spacing is not for these texts
  FillBox(dc, overlay.legendBox, RGB(0, 0, 0));
  const RECT frame = {overlay.legendBox.left, overlay.legendBox.top, overlay.legendBox.right,
                      overlay.legendBox.bottom};
  HBRUSH grey = CreateSolidBrush(RGB(160, 160, 160));
  FrameRect(dc, &frame, grey);
  DeleteObject(grey);
  const int rowHeight = overlay.legendRowHeight;
  HFONT font = OverlayFont(rowHeight * 3 / 4, false);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  const int left = overlay.legendBox.left + rowHeight / 2;
  int top = overlay.legendBox.top + rowHeight / 2;
  for (const LegendRow& row : overlay.legend) {
    const int middle = top + rowHeight / 2;
    const int swatch = rowHeight * 3 / 2;
    if (row.mark == LegendMark::kArea) {
      FillBox(dc, {left, top + 2, left + swatch, top + rowHeight - 2}, ColourOf(row.colour));
    } else if (row.mark == LegendMark::kLine) {
      FillBox(dc, {left, middle - 1, left + swatch, middle + 2}, ColourOf(row.colour));
    } else {
      DrawRing(dc, left + swatch / 2, middle, rowHeight / 3);
    }
    TextInBox(dc, row.label, {left + swatch + rowHeight / 2, top, overlay.legendBox.right, top + rowHeight},
              DT_LEFT);
    top += rowHeight;
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
  if (overlay.marker) DrawRing(dc, overlay.markerX, overlay.markerY, overlay.markerRadius);
}

// The title and the hint, on dark bands across the top and the bottom.
void DrawPassingOverlay(HDC dc, const GraphOverlay& overlay) {
  SetTextCharacterExtra(dc, 0);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  FillBox(dc, overlay.titleBand, RGB(32, 32, 32));
  FillBox(dc, overlay.hintBand, RGB(32, 32, 32));
  HFONT title = OverlayFont(overlay.textHeight, true);
  HGDIOBJ oldFont = SelectObject(dc, title);
  TextInBox(dc, overlay.title, overlay.titleBand, DT_CENTER);
  HFONT hint = OverlayFont(overlay.textHeight * 4 / 5, false);
  SelectObject(dc, hint);
  TextInBox(dc, overlay.hint, overlay.hintBand, DT_CENTER);
  SelectObject(dc, oldFont);
  DeleteObject(title);
  DeleteObject(hint);
}

void ShowSettledPicture(HWND window) {
  if (g_settled == nullptr || !IsWindowVisible(window)) return;
  HDC windowDc = GetDC(window);
  HDC source = CreateCompatibleDC(windowDc);
  HGDIOBJ old = SelectObject(source, g_settled);
  BitBlt(windowDc, 0, 0, g_width, g_height, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  ReleaseDC(window, windowDc);
}

LRESULT CALLBACK GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DISPLAYCHANGE: {
      g_width = LOWORD(lParam);
      g_height = HIWORD(lParam);
      break;
    }
    case WM_DPICHANGED: {
      // The window covers the whole screen in its real pixels at any scale;
      // the size Windows suggests for the new DPI does not apply.
      return 0;
    }
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN: {
      HideGraphWindow(window);
      break;
    }
    case WM_TIMER: {
      if (wParam != kOverlayTimer) break;
      KillTimer(window, kOverlayTimer);
      ShowSettledPicture(window);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  uint8_t buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  std::fclose(file);
  return bytes;
}

// Copies the finished canvas onto the window in one piece, with the
// overlay: the legend and the ring on the maps, and the title and the hint
// the first time a graphic is shown after the window opened (a graphic
// drawn again each minute does not show them again).
void ShowCanvas(const GraphPaint& paint) {
  const int command = g_state != nullptr ? g_state->LastGraphicsCommand : 0;
  const GraphOverlay overlay =
      BuildGraphOverlay(command, g_state != nullptr ? g_state->calc.latitude : 0,
                        g_state != nullptr ? g_state->calc.longitude : 0, g_mapWidth, g_mapHeight,
                        g_width, g_height);
  DrawLastingOverlay(paint.canvasDc, overlay);
  if (g_settled != nullptr) DeleteObject(g_settled);
  g_settled = CreateCompatibleBitmap(paint.windowDc, g_width, g_height);
  HDC keep = CreateCompatibleDC(paint.windowDc);
  HGDIOBJ old = SelectObject(keep, g_settled);
  BitBlt(keep, 0, 0, g_width, g_height, paint.canvasDc, 0, 0, SRCCOPY);
  SelectObject(keep, old);
  DeleteDC(keep);
  if (command != g_textsShownFor) {
    g_textsShownFor = command;
    DrawPassingOverlay(paint.canvasDc, overlay);
    SetTimer(g_window, kOverlayTimer, kOverlayTextMs, nullptr);
  }
  BitBlt(paint.windowDc, 0, 0, g_width, g_height, paint.canvasDc, 0, 0, SRCCOPY);
}

void DrawAnglesGraphic(ProgramState& state) {
  GraphPaint paint;
  BeginGraphPaint(paint);
  {
    GdiCanvas canvas(paint.canvasDc, g_width, g_height);
    DrawAngles(canvas, state.astro, state.astro.sightAltitude);
    ShowCanvas(paint);
  }
  EndGraphPaint(paint);
}

void DrawTrajectoriesGraphic(ProgramState& state) {
  GraphPaint paint;
  BeginGraphPaint(paint);
  {
    GdiCanvas canvas(paint.canvasDc, g_width, g_height);
    DrawTrajectories(canvas, state.astro, &state.TickCountdown);
    ShowCanvas(paint);
  }
  EndGraphPaint(paint);
}

void DrawAnnualGraphic(ProgramState& state) {
  const CalcParams& calc = state.calc;
  const TimeZoneRules& zone = HostTimeZoneRules();
  AnnualGraphJob job;
  job.state = &state.astro;
  job.year = state.CurrentDateTime.year;
  job.latitude = calc.latitude;
  job.longitude = calc.longitude;
  job.standardZone = calc.windowsTimeZone != 0 ? zone.CurrentStandardOffsetMinutes()
                                               : calc.timeZone;
  job.daylightSaving = calc.daylightSaving != 0;
  job.windowsDaylightSaving = calc.windowsDaylightSaving != 0;
  if (job.windowsDaylightSaving) job.systemDaylightSaving = DaylightSavingOf(zone);
  if (const TimeZoneRules* place = PlaceTimeZoneRules(calc.timeZoneName)) {
    if (calc.windowsTimeZone == 0) job.standardZone = place->CurrentStandardOffsetMinutes();
    job.placeDaylightSaving = DaylightSavingOf(*place);
  }
  job.tickCountdown = &state.TickCountdown;
  job.grid = WindowAnnualGridStyle(WindowDpi(g_window));
  job.dotSize = job.grid.lines.width;
  GraphPaint paint;
  BeginGraphPaint(paint);
  {
    GdiCanvas canvas(paint.canvasDc, g_width, g_height);
    DrawAnnualPrayerGraph(canvas, job);
    ShowCanvas(paint);
  }
  EndGraphPaint(paint);
}

// The Moon, Earth and Globe views of "wall.bmp", which is deleted after.
void DrawPictureViewGraphic(ProgramState& state, int kind) {
  const std::string folder = App().folders.settings;
  PictureJob job;
  job.state = &state.astro;
  job.latitude = state.calc.latitude;
  job.folder = folder;
  job.desktop = &ProgramDesktop();
  RenderPicture(kind, job);
  const std::string path = folder + kPictureFileName;
  GraphPaint paint;
  BeginGraphPaint(paint);
  {
    GdiCanvas canvas(paint.canvasDc, g_width, g_height);
    // A picture that could not be written leaves the canvas as it began.
    DrawPictureView(canvas, kind, ReadWholeFile(path));
    ShowCanvas(paint);
  }
  EndGraphPaint(paint);
  DeletePicture(path);
}

void DrawWorldMapGraphic(ProgramState& state, int kind) {
  WorldMapJob job;
  job.state = &state.astro;
  job.latitude = state.calc.latitude;
  job.longitude = state.calc.longitude;
  job.fajrAngle = state.calc.fajrAngle;
  job.ishaAngle = state.calc.ishaAngle;
  job.sightAltitude = state.astro.sightAltitude;
  Image map;
  // A land mask the maps cannot read shows nothing, not even the window.
  if (!BuildWorldMap(kind, job, &map)) return;
  g_mapWidth = map.width;
  g_mapHeight = map.height;
  GraphPaint paint;
  BeginGraphPaint(paint);
  {
    GdiCanvas canvas(paint.canvasDc, g_width, g_height);
    canvas.StretchImage(map, 0, 0, map.width, map.height, 0, 0, g_width, g_height);
    ShowCanvas(paint);
  }
  EndGraphPaint(paint);
}

}  // namespace

bool CreateGraphWindow(ProgramState& state, HINSTANCE instance, HICON icon, const RECT& desktop) {
  g_state = &state;
  g_width = desktop.right;
  g_height = desktop.bottom;
  WNDCLASSA windowClass = {};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = GraphWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
  windowClass.lpszClassName = kGraphWindowClass;
  if (RegisterClassA(&windowClass) == 0) return false;
  g_window = CreateWindowExA(0, kGraphWindowClass, nullptr,
                             WS_POPUP | WS_BORDER | WS_SYSMENU | kGraphWindowLowStyleBit, 0, 0, 0,
                             0, nullptr, nullptr, instance, nullptr);
  return g_window != nullptr;
}

HWND GraphWindow() { return g_window; }

bool IsGraphWindowVisible() { return g_window != nullptr && IsWindowVisible(g_window); }

int BeginGraphPaint(GraphPaint& paint) {
  SetWindowPos(g_window, HWND_TOPMOST, 0, 0, g_width, g_height, SWP_SHOWWINDOW);
  const RECT whole = {0, 0, g_width, g_height};
  InvalidateRect(g_window, &whole, FALSE);
  paint.windowDc = BeginPaint(g_window, &paint.paint);
  paint.canvasDc = CreateCompatibleDC(paint.windowDc);
  paint.canvasBitmap = CreateCompatibleBitmap(paint.windowDc, g_width, g_height);
  paint.originalBitmap = SelectObject(paint.canvasDc, paint.canvasBitmap);
  // Every graphic starts on black, as the console front end's pictures do.
  PatBlt(paint.canvasDc, 0, 0, g_width, g_height, BLACKNESS);
  SetBkMode(paint.canvasDc, TRANSPARENT);
  SetTextCharacterExtra(paint.canvasDc, g_width / 410);
  SetTextColor(paint.canvasDc, RGB(255, 255, 255));
  // The labels in a TrueType font that grows with the DPI and carries every
  // script of the translations (the system's raster font does neither).
  paint.labelFont = CreateFontW(ScaleToDpi(kLabelCellPixels, WindowDpi(g_window)), 0, 0, 0,
                                FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg 2");
  if (paint.labelFont != nullptr) {
    paint.originalFont = SelectObject(paint.canvasDc, paint.labelFont);
  }
  return g_width < g_height ? g_width : g_height;
}

void EndGraphPaint(GraphPaint& paint) {
  EndPaint(g_window, &paint.paint);
  SelectObject(paint.canvasDc, paint.originalBitmap);
  if (paint.originalFont != nullptr) SelectObject(paint.canvasDc, paint.originalFont);
  if (paint.labelFont != nullptr) DeleteObject(paint.labelFont);
  DeleteDC(paint.canvasDc);
  DeleteObject(paint.canvasBitmap);
  paint = GraphPaint{};
}

void ShowGraphic(ProgramState& state, int command) {
  if (g_window == nullptr || command < IDM_GRAPH_ANGLES || command > IDM_GRAPH_ANNUAL) return;
  state.LastGraphicsCommand = command;
  switch (command) {
    case IDM_GRAPH_ANGLES: {
      DrawAnglesGraphic(state);
      break;
    }
    case IDM_GRAPH_TRAJECTORIES: {
      DrawTrajectoriesGraphic(state);
      break;
    }
    case IDM_GRAPH_MOON_VIEW:
    case IDM_GRAPH_EARTH_VIEW:
    case IDM_GRAPH_GLOBE_VIEW: {
      DrawPictureViewGraphic(state, command - IDM_GRAPH_TRAJECTORIES);
      break;
    }
    case IDM_MAP_PRAYER:
    case IDM_MAP_QIBLA:
    case IDM_MAP_DECLINATION: {
      DrawWorldMapGraphic(state, command);
      break;
    }
    case IDM_GRAPH_ANNUAL: {
      DrawAnnualGraphic(state);
      break;
    }
    default:
      break;
  }
}

}  // namespace korvana::win

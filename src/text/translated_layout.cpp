#include "text/translated_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace korvana {

namespace {

enum class Axis { kAcross, kDown };

Axis Other(Axis axis) { return axis == Axis::kAcross ? Axis::kDown : Axis::kAcross; }

int Start(const LayoutRect& r, Axis axis) { return axis == Axis::kAcross ? r.left : r.top; }
int End(const LayoutRect& r, Axis axis) { return axis == Axis::kAcross ? r.right : r.bottom; }
int Extent(const LayoutRect& r, Axis axis) { return End(r, axis) - Start(r, axis); }

void SetSpan(LayoutRect* r, Axis axis, int start, int end) {
  if (axis == Axis::kAcross) {
    r->left = start;
    r->right = end;
  } else {
    r->top = start;
    r->bottom = end;
  }
}

bool Overlap(const LayoutRect& a, const LayoutRect& b, Axis axis) {
  return Start(a, axis) < End(b, axis) && Start(b, axis) < End(a, axis);
}

bool Contains(const LayoutRect& outer, const LayoutRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Value at `to` at least the value at `from` plus `weight`.
struct Constraint {
  int from;
  int to;
  int weight;
};

// The template as the layout reads it, and the rules that tie its controls
// together along one axis.
class Layout {
 public:
  Layout(const std::vector<LayoutControl>& controls, int width, int height,
         const LayoutSpacing& spacing)
      : controls_(controls), width_(width), height_(height), spacing_(spacing) {
    for (const LayoutControl& c : controls) rects_.push_back(c.rect);
    FindContainers();
    TrimCoveredTexts();
  }

  DialogLayout Run() {
    std::vector<int> across, down;
    for (size_t i = 0; i < controls_.size(); ++i) {
      const LayoutRect wanted = WantedSize(i);
      across.push_back(wanted.right);
      down.push_back(wanted.bottom);
    }
    DialogLayout out;
    out.width = SolveAxis(Axis::kAcross, across);
    out.height = SolveAxis(Axis::kDown, down);
    out.rects = rects_;
    return out;
  }

 private:
  // The innermost group box around each control (-1: the dialog itself).
  void FindContainers() {
    container_.assign(rects_.size(), -1);
    for (size_t i = 0; i < rects_.size(); ++i) {
      long best = LONG_MAX;
      for (size_t g = 0; g < rects_.size(); ++g) {
        if (g == i || !controls_[g].groupBox || !Contains(rects_[g], rects_[i])) continue;
        const long area = static_cast<long>(Extent(rects_[g], Axis::kAcross)) *
                          Extent(rects_[g], Axis::kDown);
        if (area < best) {
          best = area;
          container_[i] = static_cast<int>(g);
        }
      }
    }
  }

  // Templates often let a label run on under the field after it; what
  // shows of it is what it has for a new text.
  void TrimCoveredTexts() {
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (controls_[i].lineWidth == 0 || controls_[i].groupBox) continue;
      for (size_t j = 0; j < rects_.size(); ++j) {
        if (j != i && Follows(rects_[i], i, j, Axis::kAcross) && rects_[j].left < rects_[i].right) {
          rects_[i].right = std::max(rects_[j].left, rects_[i].left + 1);
        }
      }
    }
  }

  // Control j lies beyond control i (whose place is `ri`) along `axis`,
  // on a shared row (across) or column (down).
  bool Follows(const LayoutRect& ri, size_t i, size_t j, Axis axis) const {
    const LayoutRect& rj = rects_[j];
    return i != j && Overlap(ri, rj, Other(axis)) && Start(rj, axis) > Start(ri, axis) &&
           End(rj, axis) > End(ri, axis) && !Contains(ri, rj) && !Contains(rj, ri);
  }

  // The template's margin at the dialog's edge along `axis`: the least
  // distance of a control outside any group box from the leading edge.
  int Margin(Axis axis) const {
    int margin = INT_MAX;
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (container_[i] < 0) margin = std::min(margin, Start(rects_[i], axis));
    }
    return margin == INT_MAX ? 0 : std::max(margin, 0);
  }

  // The template's room inside group box g along `axis`: the least
  // distance of what it holds from its leading edge.
  int Inset(size_t g, Axis axis) const {
    int inset = INT_MAX;
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (container_[i] == static_cast<int>(g)) {
        inset = std::min(inset, Start(rects_[i], axis) - Start(rects_[g], axis));
      }
    }
    return inset == INT_MAX ? 0 : inset;
  }

  // The least room kept after control i before control j beyond it: the
  // template's, or less where it had more than the spacing asks (between
  // group boxes and at the dialog's edge, the template's margin).
  int RoomBetween(size_t i, size_t j, Axis axis) const {
    const int room = Start(rects_[j], axis) - End(rects_[i], axis);
    const bool framed = controls_[i].groupBox || controls_[j].groupBox;
    const int spacing = axis == Axis::kAcross ? spacing_.across : spacing_.down;
    const int least = framed ? Margin(axis) : spacing;
    return std::min(room, least);
  }

  int RoomInside(size_t g, size_t i, Axis axis) const {
    return std::min(End(rects_[g], axis) - End(rects_[i], axis), Inset(g, axis));
  }

  int DialogEnd(Axis axis) const { return axis == Axis::kAcross ? width_ : height_; }

  int RoomAtEdge(size_t i, Axis axis) const {
    return std::min(DialogEnd(axis) - End(rects_[i], axis), Margin(axis));
  }

  // How far control i, placed at `ri`, can reach along `axis` without
  // moving anything.
  int FreeEnd(size_t i, const LayoutRect& ri, Axis axis) const {
    const int g = container_[i];
    int limit = g >= 0 ? End(rects_[g], axis) - RoomInside(g, i, axis)
                       : DialogEnd(axis) - RoomAtEdge(i, axis);
    for (size_t j = 0; j < rects_.size(); ++j) {
      if (Follows(ri, i, j, axis)) {
        limit = std::min(limit, Start(rects_[j], axis) - RoomBetween(i, j, axis));
      }
    }
    return std::max(limit, End(ri, axis));
  }

  // The width and height control i asks for (as right and bottom of a
  // rectangle at 0, 0).
  LayoutRect WantedSize(size_t i) const {
    const LayoutControl& c = controls_[i];
    const LayoutRect& r = rects_[i];
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    LayoutRect size = {0, 0, width, height};
    if (c.lineWidth == 0) return size;
    if (!c.heightAt) {
      size.right = std::max(width, c.lineWidth);
      return size;
    }
    const int fitted = c.heightAt(width);
    if (fitted >= 0 && fitted <= height) return size;
    // On one line, into free room beside it.
    const int freeWidth = FreeEnd(i, r, Axis::kAcross) - r.left;
    if (c.lineWidth <= freeWidth) {
      const int lineHeight = c.heightAt(c.lineWidth);
      if (lineHeight >= 0 && lineHeight <= height) {
        size.right = c.lineWidth;
        return size;
      }
    }
    // Onto more lines, as wide as the free room beside it allows.
    const int wide = std::max(width, freeWidth);
    const int lines = c.heightAt(wide);
    if (lines >= 0) {
      const LayoutRect widened = {r.left, r.top, r.left + wide, r.bottom};
      const int freeHeight = FreeEnd(i, widened, Axis::kDown) - r.top;
      if (lines <= freeHeight || c.severalLines) {
        size.right = wide;
        size.bottom = std::max(height, lines);
        return size;
      }
    }
    // Across, moving its row.
    size.right = std::max(width, c.lineWidth);
    const int across = c.heightAt(size.right);
    size.bottom = std::max(height, across);
    return size;
  }

  // Controls in one column (across: starting together) or row (down:
  // starting together or centred on each other, as a label beside its
  // field) of the same group box. A column centred on itself would tie a
  // control's start to one before it on its row.
  bool Aligned(size_t i, size_t j, Axis axis) const {
    const LayoutRect& a = rects_[i];
    const LayoutRect& b = rects_[j];
    if (container_[i] != container_[j] || Overlap(a, b, Other(axis))) return false;
    if (std::abs(Start(a, axis) - Start(b, axis)) <= 1) return true;
    const int centres = std::abs((Start(a, axis) + End(a, axis)) - (Start(b, axis) + End(b, axis)));
    return axis == Axis::kDown && centres <= std::min(Extent(a, axis), Extent(b, axis)) / 2;
  }

  std::vector<Constraint> Constraints(Axis axis, const std::vector<int>& extent,
                                      bool aligned) const {
    const int n = static_cast<int>(rects_.size());
    const int edge = 2 * n;  // the dialog's far edge
    std::vector<Constraint> rules;
    for (int i = 0; i < n; ++i) {
      const LayoutRect& ri = rects_[i];
      rules.push_back({2 * i, 2 * i + 1, extent[i]});
      const int g = container_[i];
      if (g >= 0) {
        rules.push_back({2 * g, 2 * i, Start(ri, axis) - Start(rects_[g], axis)});
        rules.push_back({2 * i + 1, 2 * g + 1, RoomInside(g, i, axis)});
      } else {
        rules.push_back({2 * i + 1, edge, RoomAtEdge(i, axis)});
      }
      for (int j = 0; j < n; ++j) {
        if (Follows(ri, i, j, axis)) rules.push_back({2 * i + 1, 2 * j, RoomBetween(i, j, axis)});
        if (!aligned || j <= i || !Aligned(i, j, axis)) continue;
        const LayoutRect& rj = rects_[j];
        rules.push_back({2 * i, 2 * j, Start(rj, axis) - Start(ri, axis)});
        rules.push_back({2 * j, 2 * i, Start(ri, axis) - Start(rj, axis)});
        // Group boxes in one column keep one width.
        if (controls_[i].groupBox && controls_[j].groupBox &&
            std::abs(End(ri, axis) - End(rj, axis)) <= 1) {
          rules.push_back({2 * i + 1, 2 * j + 1, End(rj, axis) - End(ri, axis)});
          rules.push_back({2 * j + 1, 2 * i + 1, End(ri, axis) - End(rj, axis)});
        }
      }
    }
    return rules;
  }

  // Moves and grows the controls along `axis` as little as the rules allow
  // (the longest paths from the template's places); returns the dialog's
  // extent along it.
  int SolveAxis(Axis axis, const std::vector<int>& extent) {
    // NOTE: where the template's alignments contradict its rows (they
    // would push a control on without end), its columns are let go.
    std::vector<int> at = LongestPaths(axis, Constraints(axis, extent, true));
    if (at.empty()) at = LongestPaths(axis, Constraints(axis, extent, false));
    if (at.empty()) return DialogEnd(axis);
    for (size_t i = 0; i < rects_.size(); ++i) SetSpan(&rects_[i], axis, at[2 * i], at[2 * i + 1]);
    return at.back();
  }

  // Each start and end along `axis` (and last the dialog's end) as far as
  // `rules` push them from the template's; empty when they never settle.
  std::vector<int> LongestPaths(Axis axis, const std::vector<Constraint>& rules) const {
    const size_t n = rects_.size();
    std::vector<int> at(2 * n + 1);
    for (size_t i = 0; i < n; ++i) {
      at[2 * i] = Start(rects_[i], axis);
      at[2 * i + 1] = End(rects_[i], axis);
    }
    at[2 * n] = DialogEnd(axis);
    for (size_t pass = 0; pass <= at.size(); ++pass) {
      bool changed = false;
      for (const Constraint& rule : rules) {
        if (at[rule.to] < at[rule.from] + rule.weight) {
          at[rule.to] = at[rule.from] + rule.weight;
          changed = true;
        }
      }
      if (!changed) return at;
    }
    return {};
  }

  const std::vector<LayoutControl>& controls_;
  std::vector<LayoutRect> rects_;
  std::vector<int> container_;
  int width_;
  int height_;
  LayoutSpacing spacing_;
};

}  // namespace

DialogLayout LayOutForTranslation(const std::vector<LayoutControl>& controls, int width,
                                  int height, const LayoutSpacing& spacing) {
  return Layout(controls, width, height, spacing).Run();
}

LayoutGrowth GrowthWithin(const std::vector<LayoutRect>& before,
                          const std::vector<LayoutRect>& after, int right, int bottom) {
  LayoutGrowth growth;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i].right > right || before[i].bottom > bottom) continue;
    growth.across = std::max(growth.across, after[i].right - before[i].right);
    growth.down = std::max(growth.down, after[i].bottom - before[i].bottom);
  }
  return growth;
}

int RoomWithSpare(int textPixels) { return (textPixels * 10 + 8) / 9 + 2; }

int TextWidthWithSpare(int roomPixels) { return std::max(0, (roomPixels - 2) * 9 / 10); }

}  // namespace korvana

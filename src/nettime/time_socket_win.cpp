// The Time Protocol socket on Windows: one UDP socket whose read readiness
// is posted to the hidden "Q-UDP" window, and a one-shot timer on that window
// for the wait. The wait is a nested message loop, so the rest of the
// program keeps running while an answer is awaited.

#include <winsock2.h>

#include "nettime/time_socket.h"
#include "nettime/time_socket_win.h"

namespace korvana {

namespace {

constexpr char kSocketWindowClass[] = "Q-UDP";
constexpr UINT kSocketMessage = WM_USER + 1;
constexpr UINT_PTR kWaitTimerId = 1;
constexpr int kSocketWindowWidth = 300;

// The socket state lives as long as the program (or until the window is
// destroyed), like the window it is reported to.
struct SocketState {
  HWND window = nullptr;
  SOCKET socket = INVALID_SOCKET;
  bool winsockStarted = false;
  volatile bool waiting = false;
  int waitMs = 0;
  Ipv4Address destination = kNoAddress;
  uint16_t port = 0;
  ULONGLONG deadline = 0;  // GetTickCount64 at the end of the wait for the last request
  int readsSinceSend = 0;
};

SocketState g_state;

// Whether the datagram from `from` may answer the last request.
bool FromAskedHost(const sockaddr_in& from) {
  if (from.sin_family != AF_INET) return false;
  return AcceptsSender(g_state.destination, g_state.port, ntohl(from.sin_addr.s_addr),
                       ntohs(from.sin_port));
}

bool SocketWindowExists() { return g_state.window != nullptr && IsWindow(g_state.window); }

void DiscardOne(SOCKET s) {
  char scrap[kTimeAnswerBufferSize];
  recvfrom(s, scrap, sizeof scrap, 0, nullptr, nullptr);
}

void StopWaiting(HWND window) {
  KillTimer(window, kWaitTimerId);
  g_state.waiting = false;
}

// A datagram is waiting: while an answer is awaited, it ends the wait when
// it comes from the asked host (and is left for the read), and is discarded
// otherwise; when no answer is awaited it is a late one and is discarded.
void OnSocketReadable(HWND window, SOCKET s) {
  if (s != g_state.socket || s == INVALID_SOCKET) return;
  if (g_state.waiting) {
    char peek[kTimeAnswerBufferSize];
    sockaddr_in from{};
    int fromLength = sizeof from;
    const int got = recvfrom(s, peek, sizeof peek, MSG_PEEK, reinterpret_cast<sockaddr*>(&from),
                             &fromLength);
    // A datagram longer than the buffer still names its sender.
    if (got == SOCKET_ERROR && WSAGetLastError() != WSAEMSGSIZE) return;
    if (FromAskedHost(from)) {
      StopWaiting(window);
    } else {
      DiscardOne(s);
    }
  } else if (g_state.waitMs != 0) {
    DiscardOne(s);
  }
}

LRESULT CALLBACK SocketWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSocketMessage: {
      if (WSAGETSELECTEVENT(lParam) == FD_READ) OnSocketReadable(window, static_cast<SOCKET>(wParam));
      return 0;
    }
    case WM_TIMER: {
      if (wParam == kWaitTimerId) StopWaiting(window);
      return 0;
    }
    case WM_DESTROY: {
      if (g_state.socket != INVALID_SOCKET) closesocket(g_state.socket);
      g_state.socket = INVALID_SOCKET;
      if (g_state.winsockStarted) WSACleanup();
      g_state.winsockStarted = false;
      g_state.waiting = false;
      g_state.window = nullptr;
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool CreateSocketWindow() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = SocketWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "_icon_");
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = kSocketWindowClass;
  RegisterClassA(&windowClass);  // fails harmlessly when already registered
  g_state.window = CreateWindowExA(0, kSocketWindowClass, kSocketWindowClass,
                                   WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                   kSocketWindowWidth, 0, nullptr, nullptr, instance, nullptr);
  return g_state.window != nullptr;
}

bool BindLocal(SOCKET s, uint16_t port) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  return bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

class WinTimeSocket final : public TimeTransport {
 public:
  bool Open(int waitMs) override {
    g_state.waitMs = ClampHostTimeout(waitMs);
    if (!g_state.winsockStarted) {
      WSADATA data;
      if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return false;
      g_state.winsockStarted = true;
    }
    if (g_state.window == nullptr) {
      g_state.socket = INVALID_SOCKET;
      if (!CreateSocketWindow()) return false;
    }
    if (g_state.socket != INVALID_SOCKET) closesocket(g_state.socket);
    g_state.socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (g_state.socket == INVALID_SOCKET) return false;
    if (WSAAsyncSelect(g_state.socket, g_state.window, kSocketMessage, FD_READ) != 0) return false;
    const BOOL on = TRUE;
    setsockopt(g_state.socket, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on),
               sizeof on);
    // Port 37 may be taken by another program; any free port serves as
    // well, since servers answer to the port the request came from.
    return BindLocal(g_state.socket, kTimeProtocolPort) || BindLocal(g_state.socket, 0);
  }

  bool Alive() override { return SocketWindowExists(); }

  Ipv4Address Resolve(const std::string& host) override {
    return ResolveHost(host, LookUpHostName);
  }

  bool Send(Ipv4Address destination, uint16_t port, const uint8_t* request,
            size_t length) override {
    if (g_state.socket == INVALID_SOCKET) return false;
    g_state.destination = destination;
    g_state.port = port;
    g_state.deadline = GetTickCount64() + static_cast<ULONGLONG>(g_state.waitMs);
    g_state.readsSinceSend = 0;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(destination);
    return sendto(g_state.socket, reinterpret_cast<const char*>(request), static_cast<int>(length),
                  0, reinterpret_cast<const sockaddr*>(&to),
                  sizeof to) == static_cast<int>(length);
  }

  size_t Receive(uint8_t* buffer, size_t size) override {
    // Answers of the asked host that fail the checks cannot hold the wait
    // open: once it is over, only the first read still looks.
    const bool first = g_state.readsSinceSend++ == 0;
    if (!first && GetTickCount64() >= g_state.deadline) return 0;
    for (;;) {
      size_t length = 0;
      if (ReadFromAskedHost(buffer, size, &length)) return length;
      const ULONGLONG now = GetTickCount64();
      if (now >= g_state.deadline || !WaitForAnswer(g_state.deadline - now)) return 0;
    }
  }

 private:
  // Reads the datagrams queued until one comes from the asked host; those of
  // other senders are passed over, bounded against a flood. False when none
  // is queued.
  static bool ReadFromAskedHost(uint8_t* buffer, size_t size, size_t* length) {
    constexpr int kMaxPassedOver = 4096;
    for (int n = 0; n < kMaxPassedOver; ++n) {
      if (g_state.socket == INVALID_SOCKET) return false;
      sockaddr_in from{};
      int fromLength = sizeof from;
      const int got = recvfrom(g_state.socket, reinterpret_cast<char*>(buffer),
                               static_cast<int>(size), 0, reinterpret_cast<sockaddr*>(&from),
                               &fromLength);
      if (got == SOCKET_ERROR) return false;
      if (FromAskedHost(from)) {
        *length = static_cast<size_t>(got);
        return true;
      }
    }
    return false;
  }

  // Runs the program's messages until a datagram of the asked host is
  // readable or `ms` have passed. False when the socket window is gone or
  // the program is quitting.
  static bool WaitForAnswer(ULONGLONG ms) {
    g_state.waiting = true;
    SetTimer(g_state.window, kWaitTimerId, static_cast<UINT>(ms), nullptr);
    // WM_TIMER comes only when the queue is otherwise empty, so a flood of
    // datagrams would starve it: the loop also watches the time itself.
    bool going = true;
    MSG message;
    while (g_state.waiting && GetTickCount64() < g_state.deadline) {
      if (!SocketWindowExists()) return false;
      const BOOL got = GetMessageA(&message, nullptr, 0, 0);
      if (got == 0) {
        // WM_QUIT belongs to the program's own loop: hand it back.
        PostQuitMessage(static_cast<int>(message.wParam));
        going = false;
        break;
      }
      if (got == -1) {
        going = false;
        break;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (!SocketWindowExists()) return false;
    StopWaiting(g_state.window);
    return going;
  }

};

}  // namespace

HWND TimeSocketWindow() { return g_state.window; }

std::unique_ptr<TimeTransport> CreateTimeSocket() {
  return std::make_unique<WinTimeSocket>();
}

Ipv4Address LookUpHostName(const std::string& name) {
  const hostent* host = gethostbyname(name.c_str());
  if (host == nullptr || host->h_addrtype != AF_INET || host->h_addr_list == nullptr ||
      host->h_addr_list[0] == nullptr) {
    return kNoAddress;
  }
  in_addr address;
  memcpy(&address, host->h_addr_list[0], sizeof address);
  return ntohl(address.s_addr);
}

}  // namespace korvana

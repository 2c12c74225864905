/*
 * Keeps the log-on startup entry as a string value under the current user's Run key in the
 * registry. Each method opens the key, does one query, write or delete, and closes it again, so no
 * handle is kept between calls. HostStartupEntry hands out one shared instance.
 */
#include <windows.h>

#include "platform/startup_entry.h"

namespace korvana {
namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kValueName[] = "Korvana";

class RunValue : public StartupEntry {
 public:
  bool Exists() override {
    HKEY key;
    // A Run key that cannot be opened for reading counts as no entry.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return false;
    const bool found =
        RegQueryValueExA(key, kValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
  }

  bool Set(const std::string& executablePath) override {
    HKEY key;
    // RegCreateKeyExA also creates the Run key when it is missing.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return false;
    const std::string command = StartupCommandLine(executablePath);
    // REG_SZ data must include the terminating NUL, hence size + 1 bytes.
    const bool done =
        RegSetValueExA(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return done;
  }

  bool Remove() override {
    HKEY key;
    const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key);
    // No Run key at all means there is no entry, so removal succeeds.
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    const LONG deleted = RegDeleteValueA(key, kValueName);
    RegCloseKey(key);
    // A value that is already gone also counts as removed.
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
  }
};

}  // namespace

StartupEntry& HostStartupEntry() {
  static RunValue entry;
  return entry;
}

}  // namespace korvana

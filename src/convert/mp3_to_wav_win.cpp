/*
 * Converts an MP3 file the user picks into a WAV file the user names, through two file dialogs and
 * ConvertMp3ToWavFile. The save dialog is asked again, after a warning, for as long as its choice
 * is the same file as the input. Cancelling either dialog ends the run without a message. A failed
 * conversion shows the failure's own text and caption.
 */
#include "convert/mp3_to_wav_win.h"

#include <cstdlib>
#include <string>

#include "convert/mp3_to_wav.h"
#include "platform/file_dialog_win.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

constexpr char kOpenTitle[] = "Select MP3 file to be converted";
constexpr char kSaveTitle[] = "WAV file";

void Warn(const std::string& text, const char* caption) {
  MessageBoxA(nullptr, Tr(text.c_str()), Tr(caption), MB_OK | MB_ICONEXCLAMATION);
}

bool ChooseInput(HWND owner, std::string* input) {
  FileDialogRecord dialog(owner, Tr(kOpenTitle), {{"MP3 files", "*.mp3"}}, "");
  dialog.Fields().Flags |= OFN_FILEMUSTEXIST;
  return dialog.ChooseToOpen(input);
}

// The save dialog starts in the input's folder with the input's name and
// the extension "wav".
bool ChooseOutput(HWND owner, const std::string& input, std::string* output) {
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(input.c_str(), drive, folder, name, extension);
  std::string initialFolder = std::string(drive) + folder;
  // _splitpath leaves the trailing separator on the folder, so "C:\Music\" is cut to "C:\Music"
  // before it becomes the initial folder.
  if (!initialFolder.empty() && (initialFolder.back() == '\\' || initialFolder.back() == '/')) {
    initialFolder.pop_back();
  }
  FileDialogRecord dialog(owner, Tr(kSaveTitle), {{"WAV files", "*.wav"}},
                          std::string(name) + ".wav");
  // The pointer stays valid because initialFolder lives until ChooseToSave returns.
  dialog.Fields().lpstrInitialDir = initialFolder.c_str();
  dialog.Fields().Flags |= OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
  return dialog.ChooseToSave(output);
}

}  // namespace

void RunMp3ToWavConverter(HWND owner) {
  std::string input;
  if (!ChooseInput(owner, &input)) return;
  std::string output;
  for (;;) {
    if (!ChooseOutput(owner, input, &output)) return;
    if (!SameFilePath(input, output)) break;
    Warn(kSameFileText, kOpenOutputCaption);
  }
  ConvertFailure failure;
  if (!ConvertMp3ToWavFile(input, output, &failure)) Warn(failure.text, failure.caption.c_str());
}

}  // namespace korvana::win

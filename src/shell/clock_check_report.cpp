/*
 * Tells the user, at most once per day, that the silent clock correction found a drift beyond its
 * limit. The notice is a warning box or a balloon, following the message mode; any other mode
 * shows nothing.
 */
#include "shell/clock_check_report.h"

#include <cinttypes>

#include "shell/format_text.h"
#include "text/translate.h"

namespace korvana {

namespace {

const AlertBoxStyle kLargeDriftBoxStyle = {true, false, true, false};

}  // namespace

void ReportSilentClockCorrection(ProgramState& state, ShellServices& services,
                                 const CorrectionOutcome& outcome) {
  if (!outcome.beyondSilentLimit) return;
  const LocalDateTime& now = state.CurrentDateTime;
  // This gives a distinct integer for each calendar day, to compare with the last report's day.
  const int32_t today = now.year * 10000 + now.month * 100 + now.day;
  if (state.largeDriftReportDate == today) return;
  // The day is recorded before showing, so a blocking box cannot let a second report through that
  // day.
  state.largeDriftReportDate = today;
  // The 64-bit drift is formatted here, so the translated text takes it as a plain %s.
  const std::string drift = FormatText("%" PRId64, outcome.driftSeconds);
  const std::string text = FormatText(
      Tr("The time server %s says this PC's clock is %s seconds off.\n"
         "The automatic correction changes the clock by at most 1000 seconds: choose NetTime "
         "in the menu to check the time and correct it."),
      outcome.host.value.c_str(), drift.c_str());
  if (state.MessageMode == kMessagesBox) {
    services.presenter.ShowMessageBox(text, kNetTimeCaption, kLargeDriftBoxStyle);
  } else if (state.MessageMode == kMessagesBalloon) {
    services.presenter.ShowBalloon(BalloonIcon::kWarning, kNetTimeCaption, text);
  }
}

}  // namespace korvana

// The privacy page's cleaning: layout noise out of the downloaded HTML, then the body cut.
#pragma once

#include <string>

namespace lullen::game {

/// Passes of the cleaning.
inline constexpr int kPolicyCleaningPasses = 500;

/// The downloaded page cleaned: 500 passes, each deleting the first double space, then the first tab, then
/// replacing the first "<br /><br />" by "<br />", then deleting the first "<br />"; then the text cut to begin
/// at the first "<body>" and to end just after the first "</body>" that follows it (from the start, or to the
/// end, when there is none). Each pass resumes its searches where the text can have changed, so a pass costs
/// at most one walk over the page.
std::string cleanPolicyText(std::string text);

}  // namespace lullen::game

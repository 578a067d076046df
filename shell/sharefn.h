#pragma once

#include <functional>
#include <string_view>

namespace maros {

class App;
class Group;

// Sharing a picture: the only output of the app besides its stored files.
namespace sharefn {

// Written to the documents folder by every share, replacing the last one.
inline constexpr std::string_view pictureFile = "screencapture.jpg";
inline constexpr double pictureQuality = 0.9;
// The app's title, offered as the share's message.
inline constexpr std::string_view shareText = "MAROSEDILYQ＆A：ORVELTANE！！！";
// The popup (or the alert) comes this long after the picture was saved.
inline constexpr double popupDelayMs = 500.0;
inline constexpr std::string_view noShareTitle = "Cannot send share message.";
inline constexpr std::string_view noShareMessage =
    "Please setup your share account or check your network connection (on android this means "
    "that the package/app (ie Twitter) is not installed on the device)";

// Saves what `group` shows on screen, at once, as pictureFile (the parts of it off the screen
// are not in the picture), then 500 ms later offers it in the platform's share popup with the
// share text and the maker's web address; where the platform has no share popup, the alert
// noShareTitle comes instead. Each call saves anew and schedules its own popup. A picture that
// cannot be saved is logged and the alert comes in place of the popup, so an older picture is
// never offered as this one.
void shareFN(App& app, Group& group);
// The same on a platform whose popup check is `canShowPopup` (asked when the popup is due).
void shareFN(App& app, Group& group, std::function<bool()> canShowPopup);

}  // namespace sharefn
}  // namespace maros

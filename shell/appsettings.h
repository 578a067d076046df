#pragma once

#include <string_view>

namespace maros {

// The settings of the app's maker: where the maker is found on the web and under which
// identifiers the stores list the app. One place for them, so that a release changes only
// this file.
namespace appsettings {

// The maker's web address: the link offered with a shared picture and the settings screen's
// banner.
inline constexpr std::string_view makerUrl = "https://www.marosedilyq.example/";
// The app in the stores: the App Store's numeric id and the Google Play package, for the
// rating request's store page.
inline constexpr std::string_view appleStoreId = "1400000000";
inline constexpr std::string_view androidPackage = "com.marosedilyq.orveltane";

}  // namespace appsettings
}  // namespace maros

#pragma once

#include <memory>

#include "XamlElements.h"

namespace CocosAppWinRT {

// The host page's root grid, laid out as the page's XAML has it:
//   0 the swap-chain panel's place, 1 "adHost", 2 "parkingPanel", 3 the overlay layer,
//   4 the native-ad template for desktops, 5 the one for other devices (both collapsed).
// Each native template holds "AdIconImage", "AdInfoContainer" (with "TitleTextBlock" and
// "DescriptionTextBlock"), "AdCallActionContainer" (with "CallToActionButton" and
// "SponsoredByTextBlock") and "SponsoredAdChoiceContainer".
std::shared_ptr<Platform::Xaml::Grid> buildHostPageRoot();

}  // namespace CocosAppWinRT

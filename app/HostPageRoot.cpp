/*
 * Builds the host page's element tree in code and returns its root grid. The panels and the two
 * native-ad templates are appended in a fixed order, and the tree is made live once it is
 * complete.
 */
#include "HostPageRoot.h"

namespace CocosAppWinRT {

using namespace Platform::Xaml;

namespace {

// Both templates use the same child names, so "AdIconImage" occurs twice under the root; a lookup
// by child name has to start from the template wanted. Each starts collapsed.
std::shared_ptr<Grid> nativeTemplate(const std::string& name) {
    auto host = std::make_shared<Grid>(name);
    host->Visibility = Visibility::Collapsed;
    host->VerticalAlignment = VerticalAlignment::Bottom;
    host->HorizontalAlignment = HorizontalAlignment::Center;

    auto icon = std::make_shared<Image>("AdIconImage");
    icon->Width = icon->Height = 50;
    host->Append(icon);

    auto info = std::make_shared<StackPanel>("AdInfoContainer");
    info->Append(std::make_shared<TextBlock>("TitleTextBlock"));
    info->Append(std::make_shared<TextBlock>("DescriptionTextBlock"));
    host->Append(info);

    auto action = std::make_shared<StackPanel>("AdCallActionContainer");
    action->Append(std::make_shared<Button>("CallToActionButton"));
    action->Append(std::make_shared<TextBlock>("SponsoredByTextBlock"));
    host->Append(action);

    host->Append(std::make_shared<StackPanel>("SponsoredAdChoiceContainer"));
    return host;
}

}  // namespace

std::shared_ptr<Grid> buildHostPageRoot() {
    auto root = std::make_shared<Grid>("LayoutRoot");
    // The order of these appends gives each child its index, so an element added in between shifts
    // the later ones.
    root->Append(std::make_shared<Grid>("swapChainPanel"));
    root->Append(std::make_shared<Grid>("adHost"));
    auto parking = std::make_shared<Grid>("parkingPanel");
    parking->Visibility = Visibility::Collapsed;
    root->Append(parking);
    root->Append(std::make_shared<Grid>("overlay"));
    root->Append(nativeTemplate("nativeAdDesktop"));
    root->Append(nativeTemplate("nativeAdMobile"));
    root->makeLiveRoot();
    return root;
}

}  // namespace CocosAppWinRT

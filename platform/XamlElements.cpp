/*
 * Keeps a tree of elements in which panels own their children by shared_ptr and children point
 * back to the panel with a plain pointer. Insertion and removal keep the list and that back
 * pointer in step. The live state spreads down from a panel: enterLiveTree raises Loaded once on
 * the way, and leaveLiveTree resets it so that an element put back raises it again.
 */
#include "XamlElements.h"

namespace Platform {
namespace Xaml {

UIElement* UIElement::FindName(const std::string& name) { return !name.empty() && Name == name ? this : nullptr; }

void UIElement::enterLiveTree() {
    if (_loaded) return;
    _loaded = true;
    if (Loaded) Loaded(*this);
}

void UIElement::leaveLiveTree() { _loaded = false; }

Panel::~Panel() {
    // Others may still hold a child, which must not keep a pointer to a panel that is gone.
    for (auto& child : _children) child->_parent = nullptr;
}

UIElementPtr Panel::GetAt(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }

bool Panel::Append(UIElementPtr child) { return InsertAt(_children.size(), std::move(child)); }

bool Panel::InsertAt(std::size_t index, UIElementPtr child) {
    if (!child || child->_parent || child.get() == this || index > _children.size()) return false;
    child->_parent = this;
    // Taken before the move empties `child`. The element is in the list with its parent set before
    // Loaded runs, so a handler sees it in place.
    UIElement* raw = child.get();
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    if (isLoaded()) raw->enterLiveTree();
    return true;
}

bool Panel::IndexOf(const UIElement* child, std::size_t& index) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) {
            index = i;
            return true;
        }
    return false;
}

void Panel::RemoveAt(std::size_t index) {
    if (index >= _children.size()) return;
    // This copy keeps the child alive after the erase, which may drop the last other reference.
    UIElementPtr child = _children[index];
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    child->leaveLiveTree();
}

bool Panel::Remove(const UIElement* child) {
    std::size_t index = 0;
    if (!IndexOf(child, index)) return false;
    RemoveAt(index);
    return true;
}

void Panel::Clear() {
    while (!_children.empty()) RemoveAt(_children.size() - 1);
}

UIElement* Panel::FindName(const std::string& name) {
    if (UIElement* self = UIElement::FindName(name)) return self;
    for (auto& child : _children)
        if (UIElement* found = child->FindName(name)) return found;
    return nullptr;
}

void Panel::makeLiveRoot() {
    _liveRoot = true;
    enterLiveTree();
}

void Panel::enterLiveTree() {
    if (isLoaded()) return;
    // The panel counts as loaded before its children are visited, so a child that a handler adds
    // goes live in InsertAt. One that a handler removes no longer has this parent and is skipped
    // below.
    UIElement::enterLiveTree();
    // A copy: a Loaded handler may change the children.
    auto children = _children;
    for (auto& child : children)
        if (child->Parent() == this) child->enterLiveTree();
}

void Panel::leaveLiveTree() {
    UIElement::leaveLiveTree();
    for (auto& child : _children) child->leaveLiveTree();
}

}  // namespace Xaml
}  // namespace Platform

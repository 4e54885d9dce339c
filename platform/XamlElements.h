#pragma once

// The part of the XAML element tree the program's page uses, as a model: elements with a name,
// margin, alignment, visibility, size and a parent; panels with ordered children; images, text
// blocks and buttons with their one content value. Nothing is drawn. An element raises Loaded when
// it joins a tree whose root the page has made live, and every element below it does too.
// Elements are used on the UI thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace Xaml {

struct Thickness {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const Thickness& o) const {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
    bool operator!=(const Thickness& o) const { return !(*this == o); }
};

enum class Visibility { Visible, Collapsed };
enum class VerticalAlignment { Top, Center, Bottom, Stretch };
enum class HorizontalAlignment { Left, Center, Right, Stretch };

class Panel;

class UIElement : public std::enable_shared_from_this<UIElement> {
public:
    explicit UIElement(std::string name = {}) : Name(std::move(name)) {}
    virtual ~UIElement() = default;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    std::string Name;
    Thickness Margin;
    Xaml::Visibility Visibility = Xaml::Visibility::Visible;
    Xaml::VerticalAlignment VerticalAlignment = Xaml::VerticalAlignment::Stretch;
    Xaml::HorizontalAlignment HorizontalAlignment = Xaml::HorizontalAlignment::Stretch;
    double Width = 0;   // 0: sized by the layout
    double Height = 0;
    std::string Tag;

    // Raised when the element enters the live tree.
    std::function<void(UIElement&)> Loaded;

    Panel* Parent() const { return _parent; }
    bool isLoaded() const { return _loaded; }
    // This element, or the first one below it with that name (depth first, children in order).
    virtual UIElement* FindName(const std::string& name);

private:
    friend class Panel;
    virtual void enterLiveTree();
    virtual void leaveLiveTree();

    Panel* _parent = nullptr;
    bool _loaded = false;
};

using UIElementPtr = std::shared_ptr<UIElement>;

class Panel : public UIElement {
public:
    using UIElement::UIElement;
    ~Panel() override;

    // The children collection, in order. Append and insert take an element without a parent;
    // one that already has a parent is refused (false), as XAML refuses it.
    std::size_t Size() const { return _children.size(); }
    UIElementPtr GetAt(std::size_t index) const;
    bool Append(UIElementPtr child);
    bool InsertAt(std::size_t index, UIElementPtr child);
    // The element's index, when this panel holds it.
    bool IndexOf(const UIElement* child, std::size_t& index) const;
    void RemoveAt(std::size_t index);
    bool Remove(const UIElement* child);
    void Clear();

    UIElement* FindName(const std::string& name) override;

    // Makes this panel the root of the live tree: it and everything below raise Loaded.
    void makeLiveRoot();

private:
    void enterLiveTree() override;
    void leaveLiveTree() override;

    std::vector<UIElementPtr> _children;
    bool _liveRoot = false;
};

class Grid : public Panel {
public:
    using Panel::Panel;
};

class StackPanel : public Panel {
public:
    using Panel::Panel;
};

class Image : public UIElement {
public:
    using UIElement::UIElement;
    std::string Source;  // the image's address or file
};

class TextBlock : public UIElement {
public:
    using UIElement::UIElement;
    std::string Text;
};

class Button : public UIElement {
public:
    using UIElement::UIElement;
    std::string Content;
    std::function<void(Button&)> Click;
};

}  // namespace Xaml
}  // namespace Platform

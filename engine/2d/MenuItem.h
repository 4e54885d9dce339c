#pragma once

#include <functional>
#include <string>

#include "2d/Node.h"

namespace cocos2d {

using ccMenuCallback = std::function<void(Ref*)>;

// A tappable entry of a Menu. The menu selects it when a touch starts on it, unselects it when the
// touch leaves or ends, and activates it when the touch ends on it. A disabled item ignores taps.
// Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);

    // Calls the callback with this item as the sender, if the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);
    virtual bool isSelected() const { return _selected; }

    void setCallback(const ccMenuCallback& callback) { _callback = callback; }

    // The item's box in its parent's space.
    Rect rect() const;

    bool initWithCallback(const ccMenuCallback& callback);

protected:
    MenuItem() = default;

    bool _selected = false;
    bool _enabled = false;
    ccMenuCallback _callback;
};

// An item that shows a label node (a Label, or any node with a colour). Selected, it zooms to 1.2
// times its scale; disabled, its label takes the disabled colour (grey by default).
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const ccMenuCallback& callback);
    static MenuItemLabel* create(Node* label);

    Node* getLabel() const { return _label; }
    void setLabel(Node* label);
    const Color3B& getDisabledColor() const { return _disabledColor; }
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    bool initWithLabel(Node* label, const ccMenuCallback& callback);

protected:
    MenuItemLabel() = default;

    Node* _label = nullptr;
    float _originalScale = 1.0f;
    Color3B _colorBackup{255, 255, 255};
    Color3B _disabledColor{126, 126, 126};
};

// An item showing one of three nodes: normal, selected (while touched) and disabled. A missing
// selected or disabled node leaves the normal one showing. Content size = the normal node's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, const ccMenuCallback& callback);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                  const ccMenuCallback& callback);

    Node* getNormalImage() const { return _normalImage; }
    void setNormalImage(Node* image);
    Node* getSelectedImage() const { return _selectedImage; }
    void setSelectedImage(Node* image);
    Node* getDisabledImage() const { return _disabledImage; }
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                              const ccMenuCallback& callback);

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

// A MenuItemSprite whose nodes are sprites made from image files.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const ccMenuCallback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const ccMenuCallback& callback);

    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);

    bool init() override;
    // False when the normal image cannot be loaded.
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const ccMenuCallback& callback);

protected:
    MenuItemImage() = default;
};

}  // namespace cocos2d

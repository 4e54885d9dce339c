/*
 * Implements the entries of a menu: a base item that holds the callback and the enabled and
 * selected flags, and variants that show this state by zooming a label or by switching between
 * three child nodes. The menu drives them through selected, unselected and activate, and each
 * override calls the base version to keep the flags right. The static create methods allocate,
 * initialise and autorelease, and delete the item when initialisation fails. Labels and images are
 * owned through the child list; the member pointers to them hold no reference of their own.
 */
#include "2d/MenuItem.h"

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"

namespace cocos2d {

namespace {

// Tag of the zoom a MenuItemLabel runs while selected.
constexpr int kZoomActionTag = static_cast<int>(0xc0c05002);
// Tags of the three image children of a MenuItemSprite.
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;


}  // namespace

// ---- MenuItem -----------------------------------------------------------------------------------

MenuItem* MenuItem::create() { return create(ccMenuCallback()); }

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The fields are set here and not only by their initialisers, because _enabled starts out
    // false and an item would otherwise ignore taps.
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    // Calling an empty std::function throws, so an item without a callback does nothing here.
    if (_enabled && _callback) {
        // The callback may remove the item (or its whole menu).
        retain();
        _callback(this);
        release();
    }
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

Rect MenuItem::rect() const {
    // Scale and rotation are left out. At position (100, 50) with size 40 x 20 and anchor (0.5,
    // 0.5) the box is (80, 40, 40, 20).
    return Rect(_position.x - _contentSize.width * _anchorPoint.x, _position.y - _contentSize.height * _anchorPoint.y,
                _contentSize.width, _contentSize.height);
}

// ---- MenuItemLabel ------------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemLabel();
    if (item && item->initWithLabel(label, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, ccMenuCallback()); }

bool MenuItemLabel::initWithLabel(Node* label, const ccMenuCallback& callback) {
    if (!label) {
        log("MenuItemLabel::initWithLabel: the label is null");
        return false;
    }
    // This runs before setLabel and sets _enabled directly, so the label's colour is not touched
    // during set-up.
    initWithCallback(callback);
    _originalScale = 1.0f;
    _colorBackup = Color3B::WHITE;
    _disabledColor = Color3B(126, 126, 126);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Setting the same label again must stop here: it already has a parent, so addChild would
    // refuse it, and the removal below would then take it away.
    if (label == _label) return;
    if (label) {
        // With its anchor at the corner, the label fills the item's box from the item's origin.
        // The size is copied once, so a label that grows later does not enlarge the tappable box.
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        setContentSize(label->getContentSize());
        addChild(label);
    }
    if (_label) removeChild(_label, true);
    _label = label;
}

void MenuItemLabel::activate() {
    if (!_enabled) return;
    // The menu calls unselected just before activate, so a zoom back is under way. Stopping it and
    // setting the scale at once lets the callback see the item at its normal size. This ends all
    // other actions on the item too.
    stopAllActions();
    setScale(_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    MenuItem::selected();
    // Both zooms carry the same tag. If one is still running, the current scale is only a point on
    // its way, so the stored scale is kept. From 1.0, a touch that returns at 1.1 still aims for
    // 1.2; taking 1.1 as the base would give 1.32.
    if (Action* zoom = getActionByTag(kZoomActionTag)) {
        stopAction(zoom);
    } else {
        _originalScale = getScale();
    }
    Action* zoomIn = ScaleTo::create(0.1f, _originalScale * 1.2f);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void MenuItemLabel::unselected() {
    if (!_enabled) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    // The way back uses the same tag, so that a new selected() finds it and does not take a
    // half-way scale as the original.
    Action* zoomOut = ScaleTo::create(0.1f, _originalScale);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change gets through. Disabling twice would otherwise save the disabled colour as
    // the backup, and enabling could not bring the label's own colour back.
    if (_enabled != enabled && _label) {
        if (!enabled) {
            _colorBackup = _label->getColor();
            _label->setColor(_disabledColor);
        } else {
            _label->setColor(_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemSprite -----------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite) {
    return create(normalSprite, selectedSprite, disabledSprite, ccMenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, const ccMenuCallback& callback) {
    return create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                       const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const ccMenuCallback& callback) {
    // Goes first because updateImagesVisibility reads _enabled; while that is still false, a
    // disabled image would be shown in place of the normal one.
    initWithCallback(callback);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (_normalImage) setContentSize(_normalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // The same node is already a child, so going on would fail to add it and then remove it.
    if (image == slot) return;
    if (image) {
        // The child list takes the reference; slot merely points at the node. The image must come
        // without a parent, since addChild turns away a node that has one.
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
    }
    if (slot) removeChild(slot, true);
    // slot is a reference to the member itself, so this updates _normalImage, _selectedImage or
    // _disabledImage. A null image just empties it.
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image, kNormalTag);
    // The content size follows the normal image alone. When that is set to null, the last size
    // stays.
    if (_normalImage) setContentSize(_normalImage->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // Without a normal image there is nothing to fall back on, so only the flag changes.
    if (!_normalImage) return;
    if (_disabledImage) _disabledImage->setVisible(false);
    if (_selectedImage) {
        _normalImage->setVisible(false);
        _selectedImage->setVisible(true);
    } else {
        _normalImage->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    if (!_normalImage) return;
    _normalImage->setVisible(true);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The flag must change before the refresh, which picks the image from _enabled.
    if (_enabled != enabled) {
        MenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

void MenuItemSprite::updateImagesVisibility() {
    // The disabled look needs both a disabled state and an image for it; otherwise the normal
    // image stays. The selected image is hidden in either case, so swapping an image during a
    // touch returns the item to its unselected look.
    const bool showDisabled = !_enabled && _disabledImage;
    if (_normalImage) _normalImage->setVisible(!showDisabled);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(showDisabled);
}

// ---- MenuItemImage ------------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage) {
    return create(normalImage, selectedImage, "", ccMenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage) {
    return create(normalImage, selectedImage, disabledImage, ccMenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const ccMenuCallback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::init() { return initWithNormalImage("", "", "", ccMenuCallback()); }

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const ccMenuCallback& callback) {
    Node* normal = nullptr;
    if (!normalImage.empty()) {
        normal = Sprite::create(normalImage);
        // Only the normal image can make initialisation fail. A null selected or disabled sprite
        // is passed on and treated as a missing image.
        if (!normal) {
            log("MenuItemImage: cannot load %s", normalImage.c_str());
            return false;
        }
    }
    Node* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Node* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    return initWithNormalSprite(normal, selected, disabled, callback);
}

void MenuItemImage::setNormalImageFile(const std::string& file) { setNormalImage(Sprite::create(file)); }

void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(Sprite::create(file)); }

void MenuItemImage::setDisabledImageFile(const std::string& file) { setDisabledImage(Sprite::create(file)); }

}  // namespace cocos2d

// An offscreen picture of w x h pixels that node trees are drawn into: the colouring canvas and
// the shared screenshot. Its sprite (a child, so adding the render texture to a scene shows it)
// shows the picture the right way up, centred on the render texture's position.
//
// One design unit is one pixel of the picture, origin bottom left. Drawing happens at once, not
// at the next frame, in every run (windowed, headless, game tests: those draw on the offscreen
// GL). Only where no GL context can be had at all is every call a no-op, and read-back then says
// it has nothing rather than handing back an empty picture.
#pragma once

#include <optional>
#include <string>

#include "engine/render/GlFramebuffer.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace eng {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Fills the whole picture with a colour (straight alpha).
    void clear(Color4F color);
    // Drawing goes into the picture until end().
    void begin();
    // Draws a node and its visible subtree, placed as if its parent sat at the picture's origin.
    // Outside begin / end it begins and ends around itself.
    void draw(Node* node);
    using Node::draw;
    void end();
    bool isDrawing() const { return drawing_; }

    // The sprite that shows the picture.
    Sprite* getSprite() const { return sprite_.get(); }
    // The picture, top row first, straight alpha; nothing without a GL renderer (check it: an
    // empty picture would read as "nothing painted").
    std::optional<Image> readPixels();
    // Saves the picture as PNG (RGB when withAlpha is false); false when it cannot.
    bool saveToFile(const std::string& path, bool withAlpha);

    // A render texture does not show itself while being drawn into (it may be drawing the scene
    // it belongs to).
    void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

private:
    RenderTexture() = default;
    // Makes sure the framebuffer exists in the current GL context; false without GL.
    bool prepare();

    int width_ = 0, height_ = 0;
    GlFramebuffer buffer_;
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
    bool pushed_ = false;
};

}  // namespace eng

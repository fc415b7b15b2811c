// A picture on screen. Anchor (0.5, 0.5) and the picture's size by default; giving it another
// picture sets its content size to the new picture's.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);

    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The file name of the current picture ("" when none).
    const std::string& getFileName() const;
    // The part of the picture shown, in pixels (origin top left); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;
    // Fills 4 vertices of the quad for a sub-rectangle of the content (own space) and its picture.
    void fillQuad(QuadVertex v[4], const Affine& world, uint8_t opacity, Color3B color,
                  const Rect& local) const;

protected:
    Sprite();
    RefPtr<Texture> texture_;
    Rect textureRect_;
};

}  // namespace eng

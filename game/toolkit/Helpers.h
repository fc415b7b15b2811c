// The shared helpers every screen uses: sprites, sounds, praise, pulses, particle bursts, tool
// panels and popups sliding in and out.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace eng {
class ParticleSystem;
class Label;
}  // namespace eng

using eng::Color3B;
using eng::Vec2;

// A sprite from a picture at pos, added to parent (z-order 0, or z).
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, Vec2 pos);
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, Vec2 pos, int z);
eng::Sprite* createSprite(eng::Node* parent, eng::Texture* texture, Vec2 pos, int z);
// A sprite from file (an empty sprite when file is ""), added to parent with z when parent is given.
eng::Sprite* sprite1(const std::string& file, const Vec2& pos, eng::Node* parent, int z);
// A TrueType label, anchor (0.5, 0.7), added to parent at z-order 1.
eng::Label* createLabel(eng::Node* parent, const std::string& text, const std::string& fontFile, float x,
                        float y, float size, Color3B rgb, int tag);
// The same with the system font.
eng::Label* createLabelSystem(eng::Node* parent, const std::string& text, const std::string& fontName,
                              float x, float y, float size, Color3B rgb, int tag);

// Sounds; effects play once at pitch 1, pan 0, gain 1, whatever the music switch says.
unsigned TapSound();
unsigned TapButtonSound();
unsigned PlaySound(const std::string& file);
void PlayBackgroundMusic(const std::string& file, float volume);
// Spoken praise at most once per 3 s per node: the node's running actions are the cool-down.
void AppriciationSound(eng::Node* node);

// A never-ending pulse (1.1 over 0.5 s and back), one quick pulse, and the quick pulse eased.
void ScaleInOutEffect(eng::Node* node);
void ScaleInOutEffectOnce(eng::Node* node);
void TapEffect(eng::Node* node);

// A celebration burst and its sound; levelStyle picks the file by WhichLevel.
eng::ParticleSystem* AddParticle(eng::Node* parent, Vec2 pos, bool stopAtOnce, bool autoRemove, int z,
                                 bool levelStyle);
// The particle file AddParticle uses for a level (levelStyle true).
const char* LevelParticleFile(int level);
// Endless rising bubbles at the bottom centre.
void WaterBubble(eng::Node* parent, int z);

// Tool panels and popups: each runs one sequence on the node and returns at once.
void ToolEntry(eng::Node* node, Vec2 target, float delay);
void ToolExit(eng::Node* node, Vec2 target, float delay);
void PopupOpen(eng::Node* node, Vec2 pos, float delay);
void PopupClose(eng::Node* node, Vec2 pos, float delay);

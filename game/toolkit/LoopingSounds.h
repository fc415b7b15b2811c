// Looping effects that end with their scene. A level's shower, steamer or blender loop is
// started here against the node that owns it (the level layer or a popup); when that node leaves
// the running scene (the scene is replaced, or a popup is removed) every loop it still holds is
// stopped, so no loop plays on through the exit popup's yes or the loading screen.
#pragma once

#include <string>

namespace eng {
class Node;
}

// Starts the file looping and remembers it for owner; returns the effect id (0 when the file
// could not be played).
unsigned PlayLoop(eng::Node* owner, const std::string& file);
// Stops a loop started by PlayLoop and sets id to 0; nothing happens for 0 or an ended id.
void StopLoop(unsigned& id);
// Stops every loop owned by the node (a SceneFrame calls it when it leaves the running scene).
void StopLoopsOf(const eng::Node* owner);
// How many loops are playing (tests).
int PlayingLoopCount();

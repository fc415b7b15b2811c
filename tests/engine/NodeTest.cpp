// The scene graph: transforms, boxes, conversions, drawing order, opacity, lookup and lifetime.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/scene/DrawList.h"

using namespace eng;

namespace {

// Builds small node trees and checks what can be read back from them: boxes, converted points, the
// sorted draw list, and whether a node is still alive or listening. Transforms and opacity are
// worked out on demand, so those tests read results at once, while actions, timers and deferred
// release need frames to pass. Which of the two a test relies on decides whether a plain pointer
// is enough or a RefPtr must hold the node across frames. Drawing order is checked by visiting a
// tree into a DrawList and sorting it, without rendering.
class NodeTest : public coretest::CoreTest {};

// The tolerance absorbs float rounding from sines and cosines; the labels tell which of the four
// numbers was off.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3) << "x";
    EXPECT_NEAR(r.origin.y, y, 1e-3) << "y";
    EXPECT_NEAR(r.size.width, w, 1e-3) << "width";
    EXPECT_NEAR(r.size.height, h, 1e-3) << "height";
}

void expectPoint(Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

// Counts its own destruction, to see when deferred release really happens.
class Tracked : public Node {
public:
    static Tracked* create(int* deaths) {
        auto* n = new Tracked();
        n->deaths_ = deaths;
        return n;
    }
    ~Tracked() override { ++*deaths_; }

private:
    // Points at a counter in the test, which must outlive the node because the destructor writes
    // through it.
    int* deaths_ = nullptr;
};

// Nodes come back from the rearmost to the topmost. The visit starts with no transform, full
// opacity and white, so nothing above root has an influence; sorting then applies the global
// order.
std::vector<Node*> drawOrder(Node* root) {
    DrawList list;
    root->visit(list, Affine::identity(), 255, Color3B::white());
    list.sort();
    std::vector<Node*> out;
    for (auto& e : list.entries) out.push_back(e.node);
    return out;
}

}  // namespace

// The position is where the anchor lands, and the box encloses the content after scaling and
// turning. Scaled by (2, 0.5) about the centre, the node is 200 x 25, so its corner is (200 - 100,
// 300 - 12.5). Turned by 45 degrees, both sides of the box are (100 + 50) * 0.7071 = 106.066, half
// of which lies on either side of the position.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float rotation, sx, sy;
        Rect box;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 0, 1, 1, {150, 275, 100, 50}},
        {"origin anchor", {0, 0}, 0, 1, 1, {200, 300, 100, 50}},
        {"scaled about the anchor", {0.5f, 0.5f}, 0, 2, 0.5f, {100, 287.5f, 200, 25}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 90, 1, 1, {175, 250, 50, 100}},
        // Clockwise: the content's right edge swings down below the position.
        {"quarter turn about the corner", {0, 0}, 90, 1, 1, {200, 200, 50, 100}},
        {"negative turn goes counter-clockwise", {0, 0}, -90, 1, 1, {150, 300, 50, 100}},
        {"eighth turn widens the box",
         {0.5f, 0.5f},
         45,
         1,
         1,
         {200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}},
        {"mirror scale", {0, 0}, 0, -1, 1, {100, 300, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 300);
        n->setAnchorPoint(c.anchor);
        n->setRotation(c.rotation);
        n->setScale(c.sx, c.sy);
        expectRect(n->getBoundingBox(), c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
    }
}

// A flip is not a mirror scale: setScale(-1, 1) moves the box to the other side of an origin
// anchor, while a flip leaves it where it was.
TEST_F(NodeTest, FlipsAndHidingLeaveTheBoxAlone) {
    RefPtr<Node> n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition(10, 10);
    n->setFlippedX(true);
    n->setFlippedY(true);
    n->setVisible(false);
    expectRect(n->getBoundingBox(), 10, 10, 40, 20);
}

// With its anchor in the middle, the child's own point (5, 5) sits at its position (10, 0).
// Doubling gives (20, 0), a clockwise quarter turn (0, -20), and the parent's position brings it
// to (100, 80). The remaining checks run the same path backwards or there and back.
TEST_F(NodeTest, ConversionsBetweenNestedNodes) {
    Scene* scene = runScene();
    Node* parent = addNode(scene, {100, 100});
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise
    Node* child = addNode(parent, {10, 10});
    child->setPosition(10, 0);
    child->setAnchorPoint({0.5f, 0.5f});

    // The child's centre: (10, 0) in the parent, turned clockwise and doubled.
    expectPoint(child->convertToWorldSpace({5, 5}), 100, 80);
    expectPoint(child->convertToNodeSpace({100, 80}), 5, 5);
    expectPoint(parent->convertToNodeSpace(child->convertToWorldSpace({5, 5})), 10, 0);
    // Round trip of an arbitrary point through both nodes.
    Vec2 p{37.5f, -12.25f};
    // The point lies outside the child's box on purpose: conversion is not limited to the content.
    expectPoint(child->convertToNodeSpace(child->convertToWorldSpace(p)), p.x, p.y);
    // The child's box is in its parent's space.
    expectRect(child->getBoundingBox(), 5, -5, 10, 10);
}

// Every popup and tool grows from scale 0: until it shows, a point converted into it lies in no
// box, so none of its buttons can be hit (rather than the identity "hitting" at their positions).
TEST_F(NodeTest, APointConvertedThroughAPopupGrowingFromScaleZeroHitsNothingUntilItShows) {
    Scene* scene = runScene();
    Node* popup = addNode(scene, {400, 400});
    popup->setPosition(184, 450);
    // A transform with scale 0 has no inverse, so converting a point into the popup has no true
    // answer. The result must be one that no box contains.
    popup->setScale(0);
    Node* button = addNode(popup, {100, 100});
    button->setPosition(0, 0);  // at the popup's origin, where the identity would put it too
    popup->runAction(ScaleTo::create(0.5f, 1));
    const Vec2 tap{200, 460};  // on the button once the popup has grown
    // (50, 50) is where the identity would have found the button.
    for (Vec2 p : {tap, Vec2{50, 50}, Vec2{184, 450}}) {
        EXPECT_FALSE(button->getBoundingBox().containsPoint(popup->convertToNodeSpace(p)));
        // The same question asked the way a button does it, through its own parent.
        EXPECT_FALSE(button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(p)));
    }
    // One zero scale is enough to leave the transform without an inverse.
    popup->setScaleX(1);  // squashed flat in one direction only: still no area to hit
    EXPECT_FALSE(button->getBoundingBox().containsPoint(popup->convertToNodeSpace(tap)));
    popup->setScale(0);
    popup->runAction(ScaleTo::create(0.5f, 1));
    // At 60 frames a second this is just over the half second of the action, so the popup has its
    // full size. The tap is then at (200 - 184, 460 - 450) = (16, 10), inside the 100 x 100
    // button.
    frames(31);
    EXPECT_TRUE(button->getBoundingBox().containsPoint(popup->convertToNodeSpace(tap)));
}

TEST_F(NodeTest, SpriteTakesItsSizeFromThePictureAndChangesWithIt) {
    coretest::PictureDir pictures;
    pictures.write("scissors_open.png", 40, 30);
    pictures.write("scissors_closed.png", 20, 60);
    Sprite* s = Sprite::create("scissors_open.png");
    s->setPosition(100, 100);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    expectRect(s->getBoundingBox(), 80, 85, 40, 30);

    // Position and anchor stay, so the sprite remains centred on (100, 100) while its corner
    // moves: from (100 - 20, 100 - 15) to (100 - 10, 100 - 30).
    s->setTexture("scissors_closed.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 60));
    expectRect(s->getBoundingBox(), 90, 70, 20, 60);
    EXPECT_EQ(s->getFileName(), "scissors_closed.png");
}

// A missing picture does not make create fail: the caller gets a sprite of size zero, and the log
// line naming the picture is the only sign.
TEST_F(NodeTest, MissingPictureGivesAnEmptySpriteAndALogLine) {
    coretest::PictureDir pictures;
    LogCapture log;
    Sprite* s = Sprite::create("nowhere.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.contains("nowhere.png"));
}

TEST_F(NodeTest, PlainNodesLayersAndScenesSitAtTheirOrigin) {
    // Set before the layer is made, since the layer takes its size from the view at that time. The
    // height stays 1300 design units and the width follows the frame: 1300 * 1080 / 1920 = 731.25.
    Director::instance().setFrameSize(1080, 1920);
    Layer* layer = Layer::create();
    Scene* scene = Scene::create();
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0, 0));
    EXPECT_NEAR(layer->getContentSize().width, 731.25f, 1e-3);
    EXPECT_NEAR(layer->getContentSize().height, 1300, 1e-3);
}

TEST_F(NodeTest, ChildrenDrawByLocalZThenByAdding) {
    Scene* scene = runScene();
    Node* parent = addNode(scene);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // Children below z 0 draw before their parent, the others after it; a and c share z 1 and keep
    // the order in which they were added.
    EXPECT_EQ(drawOrder(parent), (std::vector<Node*>{b, parent, d, a, c}));
    // The child list itself is kept in drawing order, so an index into it is not the order of
    // adding.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));

    // Reordering counts as the latest arrival among its new z.
    a->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(parent), (std::vector<Node*>{b, parent, d, a, c}));
    // Setting the z a node already has is not without effect: d moves behind a, its equal.
    d->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(parent), (std::vector<Node*>{b, parent, a, d, c}));
    b->setLocalZOrder(5);
    EXPECT_EQ(drawOrder(parent), (std::vector<Node*>{parent, a, d, c, b}));
}

TEST_F(NodeTest, GlobalOrderSortsTheWholeSceneAndTiesKeepTreeOrder) {
    Scene* scene = runScene();
    Node* back = addNode(scene);
    Node* deep = addNode(back);
    Node* front = addNode(scene);
    Node* front2 = addNode(scene);
    deep->setGlobalZOrder(1);
    front2->setGlobalZOrder(-1);
    // Global order outranks the tree: deep draws after front although its parent draws before it,
    // and front2 comes even before the scene. The three nodes left at 0 keep tree order.
    EXPECT_EQ(drawOrder(scene), (std::vector<Node*>{front2, scene, back, front, deep}));
}

TEST_F(NodeTest, HiddenNodeDrawsNothingOfItsSubtree) {
    Scene* scene = runScene();
    Node* hidden = addNode(scene);
    addNode(hidden);
    hidden->setVisible(false);
    // The child's own flag is still on; it is missing because the visit stops at its hidden
    // parent.
    EXPECT_EQ(drawOrder(scene), (std::vector<Node*>{scene}));
}

TEST_F(NodeTest, OpacityIsAWholeByte) {
    RefPtr<Node> n = Node::create();
    n->setOpacity(100.7f);
    EXPECT_EQ(n->getOpacity(), 100);
    // The fraction is lost at each step: 100 + 1.5 is stored as 101, then 102, and so on to 110
    // rather than 115. A gradual fade therefore has to keep its own float instead of adding to
    // getOpacity.
    for (int i = 0; i < 10; ++i) n->setOpacity(n->getOpacity() + 1.5f);
    EXPECT_EQ(n->getOpacity(), 110) << "each +1.5 truncates to +1";
    // Values outside the byte are clamped, not wrapped round.
    n->setOpacity(300);
    EXPECT_EQ(n->getOpacity(), 255);
    n->setOpacity(-4);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenSwitchedOn) {
    Scene* scene = runScene();
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    Node* grandchild = addNode(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);

    // Visits the scene afresh on each call, so it sees the switches as they are then. The entry is
    // returned by value because the list ends with the call; a node that was not drawn gives a
    // default entry.
    auto drawn = [&](Node* n) {
        DrawList list;
        scene->visit(list, Affine::identity(), 255, Color3B::white());
        for (auto& e : list.entries)
            if (e.node == n) return e;
        return DrawEntry{};
    };
    EXPECT_EQ(drawn(child).opacity, 128);
    EXPECT_EQ(drawn(child).color, Color3B::white());

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 = 64.25, cut to 64. The
    // child is white, so it takes the parent's colour unchanged.
    EXPECT_EQ(drawn(child).opacity, 64);
    EXPECT_EQ(drawn(child).color, (Color3B{255, 0, 128}));
    // The child does not cascade, so its own child sees full opacity again.
    EXPECT_EQ(drawn(grandchild).opacity, 255);
    EXPECT_EQ(drawn(grandchild).color, Color3B::white());
    // The node's own value is unchanged by cascading.
    EXPECT_EQ(child->getOpacity(), 128);
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndName) {
    Scene* scene = runScene();
    Node* plain = addNode(scene);
    Node* tagged = Node::create();
    Node* named = Node::create();
    scene->addChild(tagged, 0, 7);
    scene->addChild(named, 0, std::string("towel"));
    EXPECT_EQ(plain->getTag(), -1);
    EXPECT_EQ(scene->getChildByTag(7), tagged);
    EXPECT_EQ(scene->getChildByName("towel"), named);
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
    EXPECT_EQ(scene->getChildByName("comb"), nullptr);
    // Removal by tag detaches the node, but no frame has run since, so the pointer can still be
    // asked for its parent.
    scene->removeChildByTag(7);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(tagged->getParent(), nullptr);
    EXPECT_EQ(named->getScene(), scene);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsTimersAndListenersOfTheSubtree) {
    Scene* scene = runScene();
    Node* parent = addNode(scene, {768, 1300});
    Node* child = addNode(parent, {768, 1300});
    int ticks = 0, touches = 0;
    for (Node* n : {parent, child}) {
        n->runAction(MoveBy::create(1, {100, 0}));
        n->schedule([&](float) { ++ticks; }, "tick");
        auto* l = TouchListener::create();
        l->onTouchBegan = [&](Touch*) {
            ++touches;
            return false;
        };
        EventDispatcher::instance().addListener(l, n);
    }
    // Without this hold the parent, and the child with it, would be destroyed during the frames
    // below, and the checks after them would read dead nodes.
    RefPtr<Node> keep = parent;  // a scene member that still points at it
    parent->removeFromParent();

    EXPECT_EQ(parent->getNumberOfRunningActions(), 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    frames(3);
    Headless::touchDown(0, {10, 10});
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(touches, 0);

    // Added back, nothing comes alive again.
    scene->addChild(parent);
    frames(3);
    // Finger 0 was never lifted, so a fresh touch needs another id.
    Headless::touchDown(1, {10, 10});
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(touches, 0);
    // A surviving MoveBy would have carried the node about 5 units in three frames.
    EXPECT_EQ(parent->getPositionX(), 0);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReAddingResumes) {
    Scene* scene = runScene();
    // Held by the test because nothing else would keep the node alive through the frames it spends
    // outside the scene.
    RefPtr<Node> n = addNode(scene);
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    n->removeFromParent(false);
    EXPECT_FALSE(n->isRunning());
    frames(30);
    // Half of the one-second move was done before the removal: 60 * 30 / 60 = 30. The 30 frames
    // outside the scene add nothing, and the last 30 cover the remaining half.
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    scene->addChild(n.get());
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
}

TEST_F(NodeTest, RemovedNodeLivesUntilTheEndOfTheFrame) {
    Scene* scene = runScene();
    int deaths = 0;
    Tracked* n = Tracked::create(&deaths);
    scene->addChild(n);
    bool aliveAfterRemoval = false;
    // The node removes itself from within its own action, so the action still on the stack depends
    // on the node outliving the call.
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       n->removeFromParent();
                                       // Still safe to touch: destruction waits for the frame's end.
                                       n->setPosition(1, 1);
                                       aliveAfterRemoval = deaths == 0 && n->getParent() == nullptr;
                                   })}));
    // Six frames at 60 a second make up the 0.1 second delay, so the removal falls in the last of
    // them and the node must be gone when that frame ends.
    frames(6);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, NodeRemovesItselfFromItsOwnTouchHandler) {
    Scene* scene = runScene();
    int deaths = 0;
    Tracked* n = Tracked::create(&deaths);
    n->setContentSize({768, 1300});
    scene->addChild(n);
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        n->removeFromParent();
        EXPECT_EQ(deaths, 0);
        return true;
    };
    EventDispatcher::instance().addListener(l, n);
    Headless::touchDown(0, {100, 100});
    // No frame has been stepped: the end of the touch event also releases what was dropped during
    // it.
    EXPECT_EQ(deaths, 1) << "released when the event is over";
    // The touch was claimed by a listener that no longer exists, and its lift must pass without
    // reaching it.
    Headless::touchUp(0, {100, 100});
}

TEST_F(NodeTest, NodeDroppedWithoutCleanupLeavesNoListenerBehind) {
    Scene* scene = runScene();
    int touches = 0;
    Node* n = addNode(scene, {768, 1300});
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        ++touches;
        return false;
    };
    EventDispatcher::instance().addListener(l, n);
    n->removeFromParent(false);
    frames(1);  // nobody holds it: destroyed
    Headless::touchDown(0, {100, 100});
    EXPECT_EQ(touches, 0);
    // The count shows that the listener is gone and not merely asleep, as it would be if the node
    // were still held.
    EXPECT_EQ(EventDispatcher::instance().touchListenerCount(), 0u);
}

TEST_F(NodeTest, SiblingRemovedDuringSetUpStaysOut) {
    Scene* scene = Scene::create();
    Node* victim = Node::create();
    class Remover : public Node {
    public:
        Node* victim = nullptr;
        // Runs while the scene is bringing in its children. The remover was added first, so the
        // victim is taken out before its own turn comes, and the walk through the children must
        // cope with the list changing.
        void onEnter() override {
            Node::onEnter();
            victim->removeFromParent();
        }
    };
    auto* remover = new Remover();
    remover->victim = victim;
    scene->addChild(remover);
    scene->addChild(victim);
    Director::instance().runWithScene(scene);
    EXPECT_TRUE(remover->isRunning());
    EXPECT_FALSE(victim->isRunning());
    EXPECT_EQ(victim->getParent(), nullptr);
}

TEST_F(NodeTest, DestroyingAParentReleasesItsChildren) {
    int deaths = 0;
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(Tracked::create(&deaths));
        parent->addChild(Tracked::create(&deaths));
        // Gives up the pool's hold on the children, which leaves the parent as their only owner.
        // Their deaths at the end of the block are then due to the parent alone.
        ReleasePool::instance().drain();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 2);
}

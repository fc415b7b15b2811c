// temporary probes (auditF)
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/Engine.h"

using namespace eng;

namespace {
// The probes share InputFixture's set-up: `scene` takes the nodes, `picture` writes an image and
// gives its name, and `tap` sends a touch at a world position.
class Probe : public InputFixture {};

TEST_F(Probe, VerticalStripHidesBottomButton) {
    auto* layer = Layer::create();
    scene->addChild(layer);
    auto* view = ScrollView::create({100, 200}, ScrollDirection::Vertical);
    view->setPosition(100, 100);
    layer->addChild(view);
    int hits0 = 0, hits1 = 0;
    auto* top = Button::create(picture("b.png", 80, 80));
    top->setPosition(50, 550);
    top->setTouchHandler([&](Button*, TouchEventKind k) { if (k == TouchEventKind::Ended) ++hits0; });
    view->addChild(top);
    // The file name alone is enough here, because `picture` has already written b.png for the top
    // button.
    auto* bottom = Button::create("b.png");
    bottom->setPosition(50, 50);
    bottom->setTouchHandler([&](Button*, TouchEventKind k) { if (k == TouchEventKind::Ended) ++hits1; });
    view->addChild(bottom);
    view->setInnerContainerSize({100, 600});
    printf("container %g %g\n", view->getInnerContainerPosition().x, view->getInnerContainerPosition().y);
    // top button at container y 550 -> world y = 100 + (200-600) + 550 = 250
    tap({150, 250});
    // bottom button at world y = 100 -400 + 50 = -250: out of view
    tap({150, -250});
    EXPECT_EQ(hits0, 1);
    EXPECT_EQ(hits1, 0);
    // Half a second is 30 frames at 60 a second. The container then stands at y 0, which puts the
    // bottom button at world (100 + 50, 100 + 50), where the next tap lands.
    view->scrollToBottom(0.5f);
    Headless::stepFrames(30);
    printf("container %g %g\n", view->getInnerContainerPosition().x, view->getInnerContainerPosition().y);
    tap({150, 150});
    EXPECT_EQ(hits1, 1);
    view->scrollToTop(0.5f);
    // One frame short of the half second, so the container must still be moving; the thirtieth
    // frame has to land on -400 exactly.
    Headless::stepFrames(29);
    EXPECT_NE(view->getInnerContainerPosition().y, -400);
    Headless::stepFrames(1);
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
}

TEST_F(Probe, CascadeChain) {
    auto* a = Node::create();
    a->setCascadeOpacityEnabled(true);
    a->setOpacity(128);
    // b keeps its own opacity and only passes on what it gets, so the printed value shows how a's
    // 128 reaches c through the node between them.
    auto* b = Node::create();
    b->setCascadeOpacityEnabled(true);
    auto* c = Sprite::create(picture("c.png", 4, 4));
    a->addChild(b);
    b->addChild(c);
    DrawList list;
    a->visit(list, Affine::identity(), 255, Color3B::white());
    for (auto& e : list.entries) printf("op %d\n", e.opacity);
}

TEST_F(Probe, ListenerOrderByGlobalZ) {
    auto* l1 = Layer::create();
    auto* l2 = Layer::create();
    scene->addChild(l1);
    scene->addChild(l2);
    // l2 was added later and would otherwise come first; the higher global order has to outrank
    // that.
    l1->setGlobalZOrder(5);
    std::vector<int> order;
    for (auto [n, id] : {std::pair<Node*, int>{l1, 1}, {l2, 2}}) {
        auto* l = TouchListener::create();
        // A copy for each listener, since the lambda runs after the loop has ended. Returning
        // false leaves the touch unclaimed, so the second listener hears it too.
        int i = id;
        l->onTouchBegan = [&order, i](Touch*) { order.push_back(i); return false; };
        EventDispatcher::instance().addListener(l, n);
    }
    tap({1, 1});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Probe, ParticleDurationAndRemove) {
    ParticleConfig c;
    c.maxParticles = 10;
    c.life = 0.5f;
    c.emissionRate = 20;
    c.duration = 0.25f;
    auto* p = ParticleSystem::createWithConfig(c);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    int f = 0;
    // Holds the system after its parent lets go, so that `getParent` in the loop and
    // `getParticleCount` after it still read a live object. The limit of 200 frames ends the loop
    // if the removal never comes.
    RefPtr<ParticleSystem> keep(p);
    while (p->getParent() && f < 200) { Headless::stepFrames(1); ++f; }
    printf("removed after %d frames, count %d\n", f, p->getParticleCount());
}
}  // namespace

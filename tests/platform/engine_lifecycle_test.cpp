// Lifecycle order, activation, deferred destroy, handles, scenes and clones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SingleInstance.h"
#include "tests/support/EngineFixture.h"

namespace {

// Shared by every Recorder in the file, so that the order of callbacks across several objects can
// be compared as one list.
std::vector<std::string> journal;

// Writes "tag.Callback" to the journal for each callback the engine makes, so a test can compare
// exact sequences.
class Recorder : public engine::Component {
public:
    // Read when a callback runs, not when the component is made; a callback that comes before the
    // tag is set is logged under "r".
    std::string tag = "r";
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    void OnApplicationQuit() override { journal.push_back(tag + ".Quit"); }
};

class EngineLifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override { journal.clear(); }
    // On an active object Awake and OnEnable run inside AddComponent, before the tag is set, and
    // are logged as "r.Awake" and "r.OnEnable". Tests that compare whole lists therefore clear the
    // journal after this call. Under an inactive parent both wait, and then carry the tag.
    Recorder* MakeRecorder(const std::string& tag, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(tag, parent);
        auto* r = go->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
};

TEST_F(EngineLifecycle, FrameRunsCallbacksInFixedOrder) {
    // The exact lists below count on one FixedUpdate in each frame.
    loop.time().fixedDeltaTime = 1.0 / 60.0;
    auto* r = MakeRecorder("a");
    journal.clear();
    loop.onDraw.Add([] { journal.push_back("draw"); });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "draw"}));
    journal.clear();
    // There is no child called "none", so the lookup gives null and the object itself is
    // destroyed. It still gets its full frame, drawing included, before OnDisable and OnDestroy.
    engine::Destroy(r->gameObject().FindChild("none") ? nullptr : &r->gameObject());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "draw", "a.OnDisable",
                                                 "a.OnDestroy"}));
}

TEST_F(EngineLifecycle, FieldsSetByBuilderAreSeenInAwake) {
    std::string seen;
    struct Reader : engine::Component {
        std::string value;
        std::string* out = nullptr;
        void Awake() override { *out = value; }
    };
    {
        // Holds Awake back until this scope ends. Without it Awake would run inside AddComponent,
        // before the fields are set, and would write through a null pointer.
        engine::MainLoop::AwakeDeferral building;
        auto* c = engine::GameObject::Create("x")->AddComponent<Reader>();
        c->value = "from scene";
        c->out = &seen;
    }
    EXPECT_EQ(seen, "from scene");
}

TEST_F(EngineLifecycle, InactiveObjectWakesOnFirstActivation) {
    auto* parent = engine::GameObject::Create("p");
    parent->SetActive(false);
    auto* r = MakeRecorder("c", parent);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    // OnDisable already ran when the parent was switched off, so disabling the component now logs
    // nothing. It also keeps OnEnable from running when the parent comes back, which leaves a
    // single entry.
    r->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(EngineLifecycle, DisabledComponentStartsOnlyWhenEnabled) {
    auto* r = MakeRecorder("d");
    r->SetEnabled(false);
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    Frame();
    // Only the first two entries are checked, because the frame's update callbacks follow them in
    // the journal.
    EXPECT_EQ(journal.front(), "d.OnEnable");
    EXPECT_EQ(journal[1], "d.Start");
}

TEST_F(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    auto* r = MakeRecorder("x");
    engine::Ref<Recorder> handle(r);
    // One handle to the component and one to its object: destroying the object must empty both, so
    // that a holder reads null and not a dangling pointer.
    engine::Ref<engine::GameObject> object(&r->gameObject());
    engine::Destroy(&r->gameObject());
    EXPECT_TRUE(handle);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(object);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(EngineLifecycle, DestroyAfterDelayAndComponentOnly) {
    auto* r = MakeRecorder("late");
    auto* go = &r->gameObject();
    engine::Ref<engine::GameObject> object(go);
    // Destroying a component leaves its object alive; the object goes later, by its own call.
    engine::Destroy(r);
    Frame();
    EXPECT_TRUE(object);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The delay is 1 s: after 0.9 s the object is still there, after 0.9 + 0.2 = 1.1 s it is gone.
    engine::Destroy(go, 1.0f);
    Advance(0.9);
    EXPECT_TRUE(object);
    Advance(0.2);
    EXPECT_FALSE(object);
}

TEST_F(EngineLifecycle, HierarchyPathsAndSiblingOrder) {
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root);
    auto* b = engine::GameObject::Create("B", root);
    auto* c = engine::GameObject::Create("C", b);
    EXPECT_EQ(root->FindChild("B/C"), c);
    EXPECT_EQ(engine::GameObject::Find("Root/B/C"), c);
    // A bare name finds an object at any depth, here two levels below the root.
    EXPECT_EQ(engine::GameObject::Find("C"), c);
    EXPECT_EQ(c->Path(), "Root/B/C");
    // B moves from index 1 to 0, which pushes A to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // Moving C under A also takes it out of B, so switching B off below does not touch it.
    c->SetParent(a);
    EXPECT_EQ(root->FindChild("A/C"), c);
    b->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("Root/B"), nullptr);  // only active objects are found
    EXPECT_EQ(root->FindChild("B"), b);                     // children are found inactive too
}

TEST_F(EngineLifecycle, InstantiateCopiesChildrenAndComponents) {
    auto* original = MakeRecorder("tmpl");
    auto* child = MakeRecorder("label", &original->gameObject());
    child->gameObject().rect.anchoredPosition = {3, 4};
    // The copy takes over the inactive state, which delays its Awake until it is activated by
    // hand.
    original->gameObject().SetActive(false);
    journal.clear();
    auto* copy = engine::Instantiate(original->gameObject());
    EXPECT_EQ(copy->name, "tmpl(Clone)");
    EXPECT_TRUE(journal.empty());  // copies of an inactive template wait for activation
    copy->SetActive(true);
    auto* copiedChild = copy->FindChild("label");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->rect.anchoredPosition, (engine::Vec2{3, 4}));
    ASSERT_NE(copiedChild->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(copiedChild->GetComponent<Recorder>(), child);
    // The tags show that fields were copied before Awake ran. The copies get an Awake of their own
    // although the originals had theirs, and the parent wakes before its child.
    EXPECT_EQ(journal, (std::vector<std::string>{"tmpl.Awake", "tmpl.OnEnable", "label.Awake", "label.OnEnable"}));
}

TEST_F(EngineLifecycle, SceneLoadReplacesObjectsButKeepsThoseKeptAcrossLoads) {
    auto& scenes = loop.scenes();
    // The function passed in builds the scene's objects when it is loaded. Indexes follow the
    // order of registration, so "Second" is 1.
    scenes.Register("First", [this](engine::Scene&) { MakeRecorder("first"); });
    scenes.Register("Second", [this](engine::Scene&) { MakeRecorder("second"); });
    ASSERT_TRUE(scenes.LoadScene("First"));
    Frame();
    auto* kept = MakeRecorder("kept");
    // Made while "First" is active, this object would go with that scene if it were not marked.
    engine::DontDestroyOnLoad(&kept->gameObject());
    journal.clear();
    ASSERT_TRUE(scenes.LoadScene(1));
    Frame();
    EXPECT_EQ(scenes.activeScene().name(), "Second");
    EXPECT_EQ(scenes.activeScene().buildIndex(), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "first.OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "kept.OnDestroy"), journal.end());
    EXPECT_NE(engine::GameObject::Find("kept"), nullptr);
    // An unknown name is answered with false and a log line that names it.
    EXPECT_FALSE(scenes.LoadScene("Missing"));
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(EngineLifecycle, AsyncLoadWaitsForActivation) {
    loop.scenes().Register("Main", [this](engine::Scene&) { MakeRecorder("main"); });
    auto op = loop.scenes().LoadSceneAsync("Main");
    // While activation is held back, loading stops at 0.9 and is not done, however much time
    // passes.
    op->allowSceneActivation = false;
    Advance(0.5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(loop.scenes().activeScene().name(), "Main");
}

TEST_F(EngineLifecycle, QuitReachesEveryComponent) {
    MakeRecorder("q");
    loop.Quit();
    Frame();
    // Searched for rather than compared, since the frame may log other callbacks around it.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "q.Quit"), journal.end());
    EXPECT_TRUE(log.Contains("Application quit"));
}

TEST_F(EngineLifecycle, FindObjectOfTypeSeesOnlyActiveUnlessAsked) {
    auto* r = MakeRecorder("f");
    r->gameObject().SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), r);
}

// Each rule makes a type of its own with its own static Instance, so the three rules can be tried
// side by side on the same objects without claiming each other's place.
template <engine::SecondCopy Rule>
struct Single : engine::Component {
    static engine::Ref<Single> Instance;
    void Awake() override { engine::ClaimSingleInstance(Instance, *this, Rule); }
};
template <engine::SecondCopy Rule> engine::Ref<Single<Rule>> Single<Rule>::Instance;

TEST_F(EngineLifecycle, SingleInstanceRules) {
    using Obj = Single<engine::SecondCopy::RemovesObject>;
    using Comp = Single<engine::SecondCopy::RemovesComponent>;
    using Repl = Single<engine::SecondCopy::ReplacesInstance>;
    auto* first = engine::GameObject::Create("1");
    auto* second = engine::GameObject::Create("2");
    auto* o1 = first->AddComponent<Obj>();
    auto* c1 = first->AddComponent<Comp>();
    auto* r1 = first->AddComponent<Repl>();
    second->AddComponent<Comp>();
    auto* r2 = second->AddComponent<Repl>();
    auto* third = engine::GameObject::Create("3");
    // This copy sits alone on a third object because its rule removes the whole object; on the
    // second one it would take the other two components with it.
    third->AddComponent<Obj>();
    engine::Ref<engine::GameObject> thirdRef(third);
    // The removals are deferred like any destroy, so they show after a frame.
    Frame();
    EXPECT_EQ(Obj::Instance.get(), o1);
    EXPECT_FALSE(thirdRef);  // the second copy removed its whole object
    EXPECT_EQ(Comp::Instance.get(), c1);
    EXPECT_EQ(second->GetComponent<Comp>(), nullptr);  // only the component went
    // Here the newer copy wins, while under the other two rules the first one stays.
    EXPECT_EQ(Repl::Instance.get(), r2);
    (void)r1;
    // Instance is a handle, so it empties when its component is destroyed; no OnDestroy is needed
    // to reset it.
    engine::Destroy(second);
    engine::Destroy(first);
    Frame();
    EXPECT_FALSE(Obj::Instance);
    EXPECT_FALSE(Comp::Instance);
    EXPECT_FALSE(Repl::Instance);
}

}  // namespace

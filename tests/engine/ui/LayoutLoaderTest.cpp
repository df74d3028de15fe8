/*
 * Loads layouts, timelines, sprite sheets and particle documents from JSON text that the tests
 * write to disk, and checks both the objects built and the problems logged. Requests name a .csb
 * or .plist file, while the document found on disk is the .json of the same stem. Problem counts
 * add up under a log tag within a test, so log_ is cleared wherever a count has to start again.
 * The last test adds a second, writable folder whose documents are tried before those of the
 * resource root.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LayoutFixture.h"
#include "support/TempDir.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using namespace engine;

namespace {
// Several tests share this document and rely on its numbers: the list's height and margin, the key
// at frame 5, and the exact text of the duration, which one test searches for and replaces.
const char* kMessage = R"({
  "version": 1,
  "root": {"kind": "Panel", "size": [640, 1136], "children": [
    {"kind": "Panel", "name": "Message_2", "position": [20, 300], "size": [600, 400], "clipping": true, "children": [
      {"kind": "Button", "name": "Message_YN_Y", "tag": 0, "size": [200, 80], "position": [50, 40],
       "normal": "yes.png", "imageType": "file", "title": "Yes", "titleColor": [10, 20, 30]},
      {"kind": "Text", "name": "Message_Text1", "text": "Title", "fontSize": 30, "textColor": [255, 0, 0],
       "outline": {"color": [0, 0, 0, 255], "size": 2}}
    ]},
    {"kind": "ListView", "name": "List", "size": [300, 200], "margin": 10, "children": [
      {"kind": "ImageView", "name": "Row", "size": [300, 50], "adaptToImage": false},
      {"kind": "ImageView", "name": "Row2", "size": [300, 50], "adaptToImage": false}
    ]},
    {"kind": "PageView", "name": "Pages", "size": [300, 200], "page": 1, "children": [
      {"kind": "Panel", "size": [300, 200]}, {"kind": "Panel", "size": [300, 200]}
    ]},
    {"kind": "CheckBox", "name": "Agree", "selected": true, "touchEnabled": false, "visible": false},
    {"kind": "Particle", "name": "Trail", "file": "Particle/p.plist", "active": false}
  ]},
  "timeline": {"duration": 30,
    "animations": [{"name": "Open", "start": 0, "end": 10}, {"name": "Close", "start": 20, "end": 30}],
    "tracks": [{"target": "Message_2", "property": "visible",
                "frames": [{"frame": 0, "value": false}, {"frame": 5, "value": true}]}]}
})";
/// A document whose `member` holds arrays nested three million deep (6 MB): deep enough to exhaust
/// the stack of a parser that recursed once per level.
std::string DeepDocument(const std::string& member) {
  constexpr size_t kDepth = 3'000'000;
  // The brackets balance, so the text is well-formed JSON and no syntax error can stop a parser
  // before it has met the full depth.
  return "{\"" + member + "\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
}
}  // namespace

TEST_F(LayoutTest, LoadsTheTreeUnderItsConventionalRootName) {
  write("UI/Message.json", kMessage);
  Node* root = LayoutLoader::loadNode("UI/Message.csb");
  ASSERT_NE(root, nullptr);
  // The document gives its root no name, so the name comes from the path: UI/Message becomes
  // Message_UI, while Demon/Dragon below becomes plain Dragon.
  EXPECT_EQ(root->getName(), "Message_UI");
  auto* yes = Widget::seek<Button>(root, "Message_YN_Y");
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->getTitleText(), "Yes");
  EXPECT_EQ(yes->getTitleColor(), Color3B(10, 20, 30));
  EXPECT_EQ(yes->getNormalImage(), "yes.png");
  EXPECT_EQ(yes->getTag(), 0);
  // The document says nothing of touch for this button, so this is the default. The check box
  // below turns touch off explicitly.
  EXPECT_TRUE(yes->isTouchEnabled());
  EXPECT_TRUE(Widget::seek<Layout>(root, "Message_2")->isClippingEnabled());
  auto* title = Widget::seek<Text>(root, "Message_Text1");
  // The document lists three components, and the missing alpha becomes 255.
  EXPECT_EQ(title->getTextColor(), Color4B(255, 0, 0, 255));
  EXPECT_TRUE(title->isOutlineEnabled());
  auto* list = Widget::seek<ListView>(root, "List");
  ASSERT_EQ(list->getItemCount(), 2u);
  // Row2's y is its lower edge: 200 of list height, less 50 for the first row, 10 for the margin
  // and 50 for its own height, leaves 90.
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 90));  // laid out from the top, 10 apart
  // Pages count from 0, so "page": 1 selects the second of the two.
  EXPECT_EQ(Widget::seek<PageView>(root, "Pages")->getCurrentPageIndex(), 1);
  auto* agree = Widget::seek<CheckBox>(root, "Agree");
  EXPECT_TRUE(agree->isSelected());
  EXPECT_FALSE(agree->isTouchEnabled());
  EXPECT_FALSE(agree->isVisible());
  EXPECT_EQ(problems("Layout"), 0u);

  write("Demon/Dragon.json", R"({"root": {"kind": "Node", "children": [{"kind": "Sprite", "name": "Body"}]}})");
  Node* role = LayoutLoader::loadNode("Demon/Dragon.csb");
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->getName(), "Dragon");
  EXPECT_EQ(LayoutLoader::documentNameFor("UI/Message.csb"), "UI/Message.json");
}

TEST_F(LayoutTest, BadDocumentsAreReportedAndGiveNull) {
  struct Case {
    // Not only a label for the trace: the loop compares it with "unsafe name" and "nested three
    // million deep" to set those cases up, so rewording either here alone would change what is
    // tested.
    const char* what;
    const char* text;  // null: no file at all
  };
  // Order matters. "missing" has to come first, because the cases with text leave an empty
  // UI/Bad.json behind them and the file would then exist.
  const Case cases[] = {
      {"missing", nullptr},
      {"malformed", R"({"root": {"kind": "Panel",)"},
      {"no root", R"({"widgets": []})"},
      {"unknown kind", R"({"root": {"kind": "Panel", "children": [{"kind": "Slider"}]}})"},
      {"children not an array", R"({"root": {"kind": "Panel", "children": {}}})"},
      {"unsafe name", nullptr},
      {"nested three million deep", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    // The leading ".." steps out of the resource root, and such a name has to be refused like a
    // bad document.
    const std::string name = std::string(c.what) == "unsafe name" ? "../UI/Bad.csb" : "UI/Bad.csb";
    std::filesystem::path path = "UI/Bad.json";
    if (c.text) write(path.string(), c.text);
    // This text is built only when its case runs, which is why the table holds null for it. The
    // file must be written before the load below.
    if (std::string(c.what) == "nested three million deep") write(path.string(), DeepDocument("root"));
    EXPECT_EQ(LayoutLoader::loadNode(name), nullptr);
    EXPECT_GE(problems("Layout"), 1u);
    if (c.text) write(path.string(), "");
  }
}

TEST_F(LayoutTest, MistypedPropertiesAreReportedAndKeepTheirDefaults) {
  write("UI/Odd.json", R"({"root": {"kind": "Panel", "children": [
    {"kind": "Text", "name": "T", "text": 5, "opacity": 300, "colour": [1, 2, 3], "position": [1]}]},
    "timeline": {"duration": 10, "tracks": [{"target": "Nobody", "property": "visible", "frames": [{"frame": 0, "value": true}]},
      {"target": "T", "property": "opacity", "frames": [{"frame": 11, "value": 3}]}]}})");
  Node* root = LayoutLoader::loadNode("UI/Odd.csb");
  ASSERT_NE(root, nullptr);
  auto* text = Widget::seek<Text>(root, "T");
  EXPECT_EQ(text->getString(), "");
  EXPECT_EQ(text->getOpacity(), 255);
  EXPECT_EQ(text->getPosition(), Vec2());
  EXPECT_EQ(problems("Layout"), 4u);  // text, opacity, the unknown "colour", position
  // Drops the tree's four reports, so that the count below covers the timeline alone.
  log_.clear();
  Timeline* timeline = LayoutLoader::loadTimeline("UI/Odd.csb");
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->getTrackCount(), 0u);
  // One report for each track left out: no node is called Nobody, and key frame 11 lies past the
  // duration of 10. The timeline itself is still returned, with no tracks.
  EXPECT_EQ(problems("Layout"), 2u);
}

// Loading a timeline again gives a timeline of its own, built from the document as it now is, and
// a document that gave reports gives them at every load.
TEST_F(LayoutTest, ATimelineLoadedAgainFollowsItsDocumentAndReportsEachTime) {
  write("UI/Message.json", kMessage);
  RefPtr<Timeline> first(LayoutLoader::loadTimeline("UI/Message.csb"));
  RefPtr<Timeline> second(LayoutLoader::loadTimeline("UI/Message.csb"));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->getDuration(), 30);
  EXPECT_EQ(second->getTrackCount(), 1u);
  ASSERT_NE(second->getAnimation("Close"), nullptr);
  // Play state belongs to each timeline: starting the first, even looped, must not set the second
  // going.
  first->play("Close", true);
  EXPECT_FALSE(second->isPlaying());

  std::string changed = kMessage;
  // 14 is the length of the text searched for, quotes, colon and space included. If kMessage were
  // spaced differently, find would return npos and replace would throw. The new text is equally
  // long, so a reload that compared only file sizes would miss the change.
  changed.replace(changed.find("\"duration\": 30"), 14, "\"duration\": 44");
  write("UI/Message.json", changed);
  RefPtr<Timeline> third(LayoutLoader::loadTimeline("UI/Message.csb"));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->getDuration(), 44);

  write("UI/Odd.json", R"({"root": {"kind": "Panel"}, "timeline": {"duration": 10, "tracks": 3}})");
  // The number 3 stands where an array of tracks belongs. That costs one report but not the
  // timeline, and clearing the log in each round shows that the second load reports it afresh.
  for (int load = 0; load < 2; ++load) {
    log_.clear();
    EXPECT_NE(LayoutLoader::loadTimeline("UI/Odd.csb"), nullptr);
    EXPECT_EQ(problems("Layout"), 1u) << "load " << load;
  }
}

TEST_F(LayoutTest, KeyFramedVisibilityTakesEffect) {
  write("UI/Message.json", kMessage);
  Node* root = LayoutLoader::loadNode("UI/Message.csb");
  Timeline* timeline = LayoutLoader::loadTimeline("UI/Message.csb");
  ASSERT_NE(timeline, nullptr);
  scene()->addChild(root);
  root->runAction(timeline);
  Node* panel = Widget::seekByName(root, "Message_2");
  EXPECT_TRUE(panel->isVisible());  // nothing applies before a play
  timeline->play("Open", false);
  // Play applies its first frame at once, without waiting for a step: the key at frame 0 hides the
  // panel.
  EXPECT_FALSE(panel->isVisible());
  // Four steps reach frame 4, where the key of frame 0 still holds. The fifth step reaches the key
  // at frame 5 and shows the panel.
  step(4);
  EXPECT_FALSE(panel->isVisible());
  step();
  EXPECT_TRUE(panel->isVisible());
  // An unknown animation name is refused, and the start frame stays at the 0 that "Open" set.
  EXPECT_FALSE(timeline->play("Missing", false));
  EXPECT_EQ(timeline->getStartFrame(), 0);
}

TEST_F(LayoutTest, SpriteSheetsRegisterTheirFrames) {
  write("Combine/Icons.json", R"({"texture": "Combine/Icons.png", "frames": {
    "a.png": {"rect": [0, 0, 10, 20]}, "bad.png": {"rect": [0, 0]}}})");
  auto* cache = SpriteFrameCache::getInstance();
  // One bad entry does not fail the sheet: bad.png has two numbers in its rect instead of four and
  // is left out, while a.png is registered.
  EXPECT_TRUE(cache->addSpriteFramesWithFile("Combine/Icons.plist"));
  ASSERT_NE(cache->getSpriteFrame("a.png"), nullptr);
  EXPECT_EQ(cache->getSpriteFrame("a.png")->rect.size, Size(10, 20));
  EXPECT_EQ(cache->getSpriteFrame("a.png")->texture, "Combine/Icons.png");
  EXPECT_FALSE(cache->hasSpriteFrame("bad.png"));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("Combine/None.plist"));
  // One report is for the rect of bad.png, the other for the sheet that does not exist.
  EXPECT_EQ(problems("SpriteFrameCache"), 2u);
  // The cache is a singleton, so frames left in it would still be found by later tests.
  cache->removeAllSpriteFrames();
}

TEST_F(LayoutTest, AParticleNamedAsAPlistFindsTheDocumentOfItsStem) {
  write("Particle/Bubble.json", R"({"maxParticles": 10})");
  engine::ParticleSystem* found = engine::ParticleSystem::create("Particle/Bubble.plist");
  // The node keeps the name it was asked for, not that of the .json document it was read from.
  EXPECT_EQ(found->getFile(), "Particle/Bubble.plist");
  EXPECT_TRUE(found->isActive());
  EXPECT_EQ(problems("ParticleSystem"), 0u);
  engine::ParticleSystem::create("Particle/Missing.plist");
  EXPECT_EQ(problems("ParticleSystem"), 1u) << "a missing document is reported and the node still made";
}

// A hot-update download that does not load gives way to the packaged document: it is renamed aside
// once, reported once, and every later load reads the packaged one.
TEST_F(LayoutTest, ADownloadThatDoesNotLoadIsSetAsideAndThePackagedDocumentRead) {
  TempDir writable;
  FileUtils* files = FileUtils::getInstance();
  // The writable path and the handler belong to the FileUtils singleton, so both former values are
  // kept and put back at the end.
  const std::string previousWritable = files->getWritablePath();
  files->setWritablePath(writable.path());
  std::vector<std::string> setAside;
  const FileUtils::SetAsideHandler previous =
      files->setSetAsideHandler([&](const std::string& name, const std::string&) { setAside.push_back(name); });
  // The packaged text goes under the resource root and the download under Res/ in the writable
  // folder, both at the same relative path. readsPackaged must hold only if the packaged text was
  // the one used.
  struct Case {
    const char* what;
    const char* document;
    std::string packaged;
    std::string download;
    std::function<bool()> readsPackaged;
  };
  auto* frames = SpriteFrameCache::getInstance();
  const std::string shipped = R"({"root": {"kind": "Panel", "children": [{"kind": "Panel", "name": "Shipped"}]}})";
  // Only the packaged tree has a node named Shipped, so finding it tells which document was read.
  const auto readsShippedTree = [] {
    Node* root = LayoutLoader::loadNode("UI/Home.csb");
    return root != nullptr && Widget::seekByName(root, "Shipped") != nullptr;
  };
  // The first two cases differ in whether the tree or the timeline is loaded first, since the
  // first load is the one that meets the download. The Slider case is valid JSON that fails only
  // when its root is built, so falling back cannot depend on parsing alone.
  const Case cases[] = {
      {"a deep layout", "UI/Home.json", shipped, DeepDocument("root"),
       [&] { return readsShippedTree() && LayoutLoader::loadTimeline("UI/Home.csb") != nullptr; }},
      {"a deep layout read for its timeline", "UI/Home.json", shipped, DeepDocument("root"),
       [&] { return LayoutLoader::loadTimeline("UI/Home.csb") != nullptr && readsShippedTree(); }},
      {"a layout whose root does not build", "UI/Home.json", shipped, R"({"root": {"kind": "Slider"}})", readsShippedTree},
      {"a deep sprite sheet", "Combine/Icons.json", R"({"frames": {"a.png": {"rect": [0, 0, 4, 4]}}})",
       DeepDocument("frames"),
       [frames] { return frames->addSpriteFramesWithFile("Combine/Icons.plist") && frames->hasSpriteFrame("a.png"); }},
      {"a malformed particle document", "Particle/P.json", R"({"maxParticles": 7})", R"({"maxParticles": )",
       [] { return ParticleSystem::create("Particle/P.plist")->getDocument().maxParticles == 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The handler appends to this list in every case, and the check below expects exactly one
    // name.
    setAside.clear();
    write(c.document, c.packaged);
    const std::string download = writable.write("Res/" + std::string(c.document), c.download);
    EXPECT_TRUE(c.readsPackaged());
    EXPECT_TRUE(c.readsPackaged()) << "a later load";
    EXPECT_EQ(setAside, std::vector<std::string>{c.document}) << "reported once";
    EXPECT_FALSE(std::filesystem::exists(download));
    // Setting aside keeps the download's text. The UI/Home.json cases share one .bad name, so a
    // later one has to replace the file left by an earlier one.
    EXPECT_EQ(FileUtils::readWholeFile(download + ".bad"), c.download);
    frames->removeAllSpriteFrames();
  }
  // The handler holds a reference to setAside, so it must be removed before that list goes out of
  // scope.
  files->setSetAsideHandler(previous);
  files->setWritablePath(previousWritable);
}

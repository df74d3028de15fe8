// Every picture, sheet, layout, role and sound that the code, the tables and the layouts name is
// shipped in Resources/: as a file, as a frame of a shipped sheet, or (for ".csb" and ".plist"
// names) as our document of the same stem. Names not drawn yet are listed in
// ResourcesToDraw.txt beside this file; the list may only shrink.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// The build passes the source directory in as a macro, so these paths do not depend on the
// directory the tests run from.
const fs::path kSource = TIBOLO_SOURCE_DIR;
const fs::path kResources = kSource / "Resources";
constexpr const char* kNamedKinds[] = {".png", ".jpg", ".plist", ".csb", ".mp3", ".ogg"};

// Binary mode keeps the bytes as they are, which the comparison of picture files further down
// relies on. A file that cannot be opened gives an empty text rather than an error, so callers
// meet it as no names, as a document of the wrong type or as an empty picture.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text must be longer than the ending, so a bare ".png" does not count as a name.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// Quoted texts in `text` that name a resource; in code, texts in // comments are left out.
std::set<std::string> NamesIn(const std::string& text, bool code) {
  std::set<std::string> names;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (code) {
      const size_t comment = line.find("//");
      if (comment != std::string::npos) line.erase(comment);
    }
    // Quotes are taken in pairs along the line: in ("a.png", "b.csb") the search goes on after the
    // first closing quote, so the comma between the two is not read as a name. A quote without a
    // partner ends the scan of its line.
    for (size_t open = line.find('"'); open != std::string::npos;) {
      const size_t close = line.find('"', open + 1);
      if (close == std::string::npos) break;
      const std::string word = line.substr(open + 1, close - open - 1);
      // Texts with a space, a percent sign or a backslash, and those that start with a slash,
      // cannot be looked up as they stand, so a pattern such as "Demon/%s.csb" is passed over.
      const bool named = word.find_first_of(" %\\") == std::string::npos && !word.empty() && word[0] != '/';
      for (const char* kind : kNamedKinds)
        if (named && EndsWith(word, kind)) names.insert(word);
      open = line.find('"', close + 1);
    }
  }
  return names;
}

// The parse copies its strings, so the document outlives the text read here. Malformed or absent
// JSON leaves a null document, which callers notice by testing IsObject or IsArray before use.
rapidjson::Document ParseJson(const fs::path& path) {
  rapidjson::Document document;
  const std::string text = ReadFile(path);
  document.Parse(text.c_str(), text.size());
  return document;
}

/// Frame names of every shipped sheet, and the textures those sheets name.
struct Sheets {
  std::set<std::string> frames;
  std::set<std::string> textures;
};

// A broken sheet is recorded with EXPECT and skipped, so the others are still collected; ASSERT
// could not be used in a function that returns a value.
Sheets ShippedSheets() {
  Sheets sheets;
  for (const auto& entry : fs::directory_iterator(kResources / "Combine")) {
    if (entry.path().extension() != ".json") continue;
    const rapidjson::Document sheet = ParseJson(entry.path());
    EXPECT_TRUE(sheet.IsObject()) << entry.path();
    if (!sheet.IsObject()) continue;
    if (sheet.HasMember("texture") && sheet["texture"].IsString()) sheets.textures.insert(sheet["texture"].GetString());
    if (!sheet.HasMember("frames") || !sheet["frames"].IsObject()) continue;
    for (const auto& frame : sheet["frames"].GetObject()) sheets.frames.insert(frame.name.GetString());
  }
  return sheets;
}

// A frame name is looked for first. Otherwise "Combine/Wait_UI.plist" is sought as
// Resources/Combine/Wait_UI.json, while a ".png" or a sound must exist under its own name.
bool Shipped(const std::string& name, const Sheets& sheets) {
  if (sheets.frames.count(name) != 0) return true;
  std::string file = name;
  if (EndsWith(name, ".csb") || EndsWith(name, ".plist")) file = name.substr(0, name.rfind('.')) + ".json";
  return fs::is_regular_file(kResources / file);
}

/// Every name, with where it was found.
std::map<std::string, std::string> NamedResources(const Sheets& sheets) {
  // emplace keeps the first place a name was found, so a picture named in both a source file and a
  // table is reported with the source file, since Classes is walked first.
  std::map<std::string, std::string> named;
  auto add = [&named](const std::set<std::string>& names, const fs::path& where) {
    for (const std::string& name : names) named.emplace(name, fs::relative(where, kSource).string());
  };
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "Classes"))
    if (entry.is_regular_file()) add(NamesIn(ReadFile(entry.path()), true), entry.path());
  for (const char* folder : {"Data", "UI", "Demon", "Leader"})
    for (const auto& entry : fs::directory_iterator(kResources / folder))
      if (entry.path().extension() == ".json") add(NamesIn(ReadFile(entry.path()), false), entry.path());
  add(sheets.textures, kResources / "Combine");

  // Names the tables spell in parts: sounds by their stem, roles by their file's stem.
  const rapidjson::Document audio = ParseJson(kResources / "Data/Audio.json");
  // A row with the path "x" and a nonzero AUDIO_BG gives "Sound/x.mp3", one with zero gives
  // "Sound/x.ogg". Rows lacking either field are passed over.
  EXPECT_TRUE(audio.IsArray());
  if (audio.IsArray())
    for (const auto& row : audio.GetArray())
      if (row.HasMember("AUDIO_PATH") && row["AUDIO_PATH"].IsString() && row.HasMember("AUDIO_BG"))
        named.emplace("Sound/" + std::string(row["AUDIO_PATH"].GetString()) +
                          (row["AUDIO_BG"].GetInt() != 0 ? ".mp3" : ".ogg"),
                      "Resources/Data/Audio.json");
  const rapidjson::Document pets = ParseJson(kResources / "Data/Demon.json");
  EXPECT_TRUE(pets.IsArray());
  if (pets.IsArray())
    for (const auto& row : pets.GetArray())
      if (row.HasMember("Demon_Path") && row["Demon_Path"].IsString())
        named.emplace("Demon/" + std::string(row["Demon_Path"].GetString()) + ".csb", "Resources/Data/Demon.json");
  return named;
}

std::set<std::string> ListedToDraw() {
  std::set<std::string> listed;
  std::istringstream lines(ReadFile(kSource / "tests/UI/ResourcesToDraw.txt"));
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] != '#') listed.insert(line);
  return listed;
}

TEST(ShippedResourcesTest, EveryNamedResourceIsShippedOrListedToDraw) {
  const Sheets sheets = ShippedSheets();
  const std::set<std::string> toDraw = ListedToDraw();
  const std::map<std::string, std::string> named = NamedResources(sheets);
  for (const auto& [name, where] : named) {
    const bool shipped = Shipped(name, sheets);
    // A name off the list must be shipped and a name on it must not be, so drawing a listed
    // picture fails this test until its entry is removed.
    if (toDraw.count(name) == 0) {
      EXPECT_TRUE(shipped) << name << " (named in " << where << ") is not in Resources/";
    } else {
      EXPECT_FALSE(shipped) << name << " is shipped now: take it off ResourcesToDraw.txt";
    }
  }
  for (const std::string& name : toDraw)
    EXPECT_TRUE(named.count(name) != 0) << name << " is named nowhere: take it off ResourcesToDraw.txt";
}

// The list of pictures to draw is not consulted here, so an entry there does not excuse one of
// these names.
TEST(ShippedResourcesTest, TheLogoPadsInstructionAndReminderFramesAreShipped) {
  const Sheets sheets = ShippedSheets();
  for (const char* name : {"Logo.png", "PAD01.png", "PAD02.png", "Combine/WaitSetTeaching_UI.plist",
                           "Combine/WaitSetTeaching_UI.png", "Resources/UI/WaitSet/Teaching/teach-01-01.jpg",
                           "Combine/Wait_UI.plist", "Combine/Wait_UI.png", "Resources/UI/Wait/wait-10.png",
                           "Resources/UI/Wait/wait-10a.png", "Resources/UI/Wait/wait-10b.png"})
    EXPECT_TRUE(Shipped(name, sheets)) << name;
}
/// The names of the nodes under `node`, and the files the image views among them show.
void WalkRole(const rapidjson::Value& node, std::set<std::string>& names, std::set<std::string>& pictures) {
  if (!node.IsObject()) return;
  if (node.HasMember("name") && node["name"].IsString()) names.insert(node["name"].GetString());
  if (node.HasMember("image") && node["image"].IsString()) pictures.insert(node["image"].GetString());
  if (node.HasMember("children") && node["children"].IsArray())
    for (const auto& child : node["children"].GetArray()) WalkRole(child, names, pictures);
}

TEST(ShippedResourcesTest, EachPetKindWearsAPictureOfItsOwnAndLeavesItsRankToTheStars) {
  const rapidjson::Document pets = ParseJson(kResources / "Data/Demon.json");
  ASSERT_TRUE(pets.IsArray());
  // Keyed by the bytes of the picture, not by its name: two pets with copies of one file collide,
  // and the entry already there names the earlier pet.
  std::map<std::string, std::string> kindOfPicture;
  for (const auto& row : pets.GetArray()) {
    const std::string path = row["Demon_Path"].GetString();
    SCOPED_TRACE(path);
    const rapidjson::Document role = ParseJson(kResources / "Demon" / (path + ".json"));
    ASSERT_TRUE(role.IsObject() && role.HasMember("root"));
    std::set<std::string> names, pictures;
    WalkRole(role["root"], names, pictures);
    // The whole set is compared, so a second picture anywhere in the role fails as much as a
    // missing one.
    EXPECT_EQ(pictures, std::set<std::string>{"Demon/" + path + ".png"});
    EXPECT_EQ(names.count("Rank"), 0u) << "the screens show the rank in stars under the figure";
    const std::string picture = ReadFile(kResources / "Demon" / (path + ".png"));
    EXPECT_FALSE(picture.empty());
    const auto [other, fresh] = kindOfPicture.emplace(picture, path);
    EXPECT_TRUE(fresh) << "drawn as " << other->second;
  }
}
}  // namespace

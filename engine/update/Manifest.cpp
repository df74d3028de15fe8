/*
 * Turns the JSON text of a manifest into a Manifest, or refuses it whole with a reason. parse()
 * checks the top-level fields, hands each asset entry to readAsset(), and gathers the results in
 * locals; the members are set only once nothing can fail any more. A refused text therefore leaves
 * the manifest empty and not loaded, even if it held an earlier one. Asset names pass
 * isValidAssetName() because the updater uses them both as storage paths and as the tail of a
 * download address.
 */
#include "engine/update/Manifest.h"
#include "engine/base/JsonNesting.h"

#include <rapidjson/document.h>

#include <cctype>
#include <set>
#include <sstream>

#include "engine/core/FileUtils.h"

namespace engine {
namespace {
bool isHexDigest(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string lowercase(std::string text) {
  // Digests are later compared as plain text, so a manifest's upper-case digits must be brought to
  // one form. The cast keeps negative char values out of tolower, where they are undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// Reads one asset entry; "" on success, else what is wrong with it.
std::string readAsset(const rapidjson::Value& entry, UpdateAsset* asset) {
  // Each returned text is the end of a sentence that parse() begins, as in "asset 2 is not an
  // object".
  if (!entry.IsObject()) return "is not an object";
  const auto name = entry.FindMember("name");
  if (name == entry.MemberEnd() || !name->value.IsString()) return "has no text \"name\"";
  // The explicit length keeps a NUL inside the JSON string, so the name check sees and refuses it
  // instead of a shortened name.
  asset->name.assign(name->value.GetString(), name->value.GetStringLength());
  if (!Manifest::isValidAssetName(asset->name)) return "has the refused name \"" + asset->name.substr(0, 64) + "\"";
  const auto size = entry.FindMember("size");
  // IsUint64 refuses negative numbers and those written with a fraction, so -1 and 10.0 both fail.
  if (size == entry.MemberEnd() || !size->value.IsUint64()) return "has no whole number \"size\"";
  asset->size = size->value.GetUint64();
  // The updater allocates and limits downloads by this number, so it is bounded here, before use.
  if (asset->size > Manifest::kMaxAssetBytes) return "is larger than the asset limit";
  const auto sha = entry.FindMember("sha256");
  if (sha == entry.MemberEnd() || !sha->value.IsString()) return "has no text \"sha256\"";
  asset->sha256 = lowercase(std::string(sha->value.GetString(), sha->value.GetStringLength()));
  if (!isHexDigest(asset->sha256)) return "has a \"sha256\" that is not 64 hexadecimal digits";
  const auto compressed = entry.FindMember("compressed");
  if (compressed != entry.MemberEnd()) {
    if (!compressed->value.IsBool()) return "has a \"compressed\" that is not true or false";
    asset->compressed = compressed->value.GetBool();
  }
  return "";
}
}  // namespace

bool Manifest::isValidAssetName(const std::string& name) {
  if (!FileUtils::isSafeResourceName(name) || name.size() > 255) return false;
  // With no '?', '#', '%' or blanks allowed, a name can be appended to the update folder's address
  // without escaping.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != '/') return false;
  std::istringstream parts(name);
  std::string part;
  size_t count = 0;
  // Empty parts catch a leading or doubled '/', as in "/a" and "a//b". getline yields no empty
  // part after a final '/', so "a/" passes the loop and is refused by the check on the last
  // character.
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == ".") return false;
    ++count;
  }
  return count > 0 && name.back() != '/';
}

bool Manifest::parse(const std::string& text, std::string* error) {
  *this = Manifest();
  auto fail = [error](const std::string& why) {
    *error = why;
    return false;
  };
  if (text.size() > kMaxTextBytes) return fail("the manifest is larger than 1 MiB");
  rapidjson::Document doc;
  JsonNesting::Parse(doc, text.data(), text.size());
  // The object check must come before the lookups below, since FindMember may be used only on an
  // object.
  if (doc.HasParseError() || !doc.IsObject()) return fail("the manifest is not a JSON object");

  const auto version = doc.FindMember("version");
  if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() < 0)
    return fail("\"version\" is not a whole number of 0 or more");
  // Optional, unlike "version" and "assets": when absent it counts as 0, but a value of the wrong
  // kind refuses the manifest.
  const auto package = doc.FindMember("packageVersion");
  if (package != doc.MemberEnd() && (!package->value.IsInt() || package->value.GetInt() < 0))
    return fail("\"packageVersion\" is not a whole number of 0 or more");
  const auto remote = doc.FindMember("remoteManifestUrl");
  if (remote != doc.MemberEnd() && !remote->value.IsString()) return fail("\"remoteManifestUrl\" is not a text");
  const auto test = doc.FindMember("testMode");
  if (test != doc.MemberEnd() && !test->value.IsBool()) return fail("\"testMode\" is not true or false");
  const auto assets = doc.FindMember("assets");
  if (assets == doc.MemberEnd() || !assets->value.IsArray()) return fail("\"assets\" is not an array");

  std::vector<UpdateAsset> entries;
  std::set<std::string> names;
  for (rapidjson::SizeType i = 0; i < assets->value.Size(); ++i) {
    UpdateAsset asset;
    const std::string why = readAsset(assets->value[i], &asset);
    if (!why.empty()) return fail("asset " + std::to_string(i) + " " + why);
    // Two entries of one name would write the same stored file, and the updater finds failed
    // assets by name.
    if (!names.insert(asset.name).second) return fail("asset " + std::to_string(i) + " repeats " + asset.name);
    entries.push_back(std::move(asset));
  }

  // Nothing below can refuse the text, so the members change together.
  loaded_ = true;
  version_ = version->value.GetInt();
  packageVersion_ = package != doc.MemberEnd() ? package->value.GetInt() : 0;
  if (remote != doc.MemberEnd()) remoteManifestUrl_.assign(remote->value.GetString(), remote->value.GetStringLength());
  testMode_ = test != doc.MemberEnd() && test->value.GetBool();
  assets_ = std::move(entries);
  // The text is kept unchanged because the updater stores it as the new local manifest and parses
  // it again at the next start.
  text_ = text;
  return true;
}

}  // namespace engine

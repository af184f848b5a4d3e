/*
 * Builds trees of game objects from JSON, writes them back to JSON, and copies live objects by
 * doing both. Components describe their members through VisitFields; JsonReader fills those
 * members from a node and JsonWriter puts them into one. Building takes two steps over one
 * BuildContext: BuildNode creates the objects and reads plain fields while references queue up in
 * pending, then BuildTree resolves the queue against the finished tree and gives the root its
 * active state. Writing turns a reference inside the tree into an index path and one outside it
 * into a position in the externals list.
 */
#include "engine/assets/scene_file.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"

namespace engine {
namespace {

// A reference waiting for the whole tree, since it may point to an object built later. The spec is
// copied, and assign gets null when nothing is found.
struct PendingRef {
  Json refSpec;
  std::function<void(GameObject*)> assign;
};

// State of one build, shared by the readers of its nodes and nested records. The externals list is
// borrowed, and is null unless the tree was written by Instantiate.
struct BuildContext {
  std::string source;
  GameObject* root = nullptr;
  const std::vector<GameObject*>* externals = nullptr;
  std::vector<PendingRef> pending;

  GameObject* Resolve(const Json& refSpec) const {
    // "ext" counts only when a list was given. Without one the spec falls through to the "ref"
    // test and, having no "ref", gives null without a warning.
    if (refSpec.is_object() && refSpec.contains("ext") && refSpec["ext"].is_number_unsigned() && externals) {
      size_t i = refSpec["ext"].get<size_t>();
      return i < externals->size() ? (*externals)[i] : nullptr;
    }
    if (!refSpec.is_object() || !refSpec.contains("ref") || !refSpec["ref"].is_string()) return nullptr;
    std::string path = refSpec["ref"].get<std::string>();
    GameObject* found = nullptr;
    // Index paths start at the root: "#2/0" is child 0 of the root's child 2, and "#" alone is the
    // root itself. Extra slashes are skipped, and a part that does not parse as a number ends the
    // search with null. Paths without the "#" go to Find.
    if (!path.empty() && path[0] == '#') {
      found = root;
      size_t at = 1;
      while (found && at < path.size()) {
        if (path[at] == '/') {
          ++at;
          continue;
        }
        size_t end = path.find('/', at);
        std::string part = path.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::optional<int> index = ParseInt<int>(part);
        found = index ? found->Child(*index) : nullptr;
        at = end == std::string::npos ? path.size() : end + 1;
      }
    } else {
      found = root->Find(path);
    }
    if (!found) Log::Warning("[Scene] " + source + ": reference " + path + " not found");
    return found;
  }
};

// Numbers as the member's type, or nothing when the node is no number or its value does not fit (a
// huge value read into an int would otherwise be undefined). A float read into an int is truncated.
std::optional<int> ToInt(const Json& j) {
  // Unsigned values come first because is_number_integer is true for them too:
  // 18446744073709551615 read as int64_t would become -1 and pass the range test below.
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    return v <= static_cast<uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    return std::in_range<int>(v) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
  }
  if (j.is_number_float()) {
    double v = j.get<double>();
    // The bounds are those of the truncated result: 2147483647.5 gives 2147483647, while
    // 2147483648.0 is refused. NaN fails both comparisons.
    return v > INT_MIN - 1.0 && v < INT_MAX + 1.0 ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<int64_t> ToInt64(const Json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  // Above INT64_MAX the conversion below would wrap to a negative number.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return j.get<int64_t>();
}

std::optional<double> ToDouble(const Json& j) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) return std::nullopt;
  return j.get<double>();
}

std::optional<float> ToFloat(const Json& j) {
  std::optional<double> v = ToDouble(j);
  // 1e39 is a valid double but too large for a float, so it is refused before the cast.
  if (!v || std::fabs(*v) > FLT_MAX) return std::nullopt;
  return static_cast<float>(*v);
}

template <class T>
std::optional<T> ToValue(const Json& j) {
  if constexpr (std::is_same_v<T, int>) return ToInt(j);
  else if constexpr (std::is_same_v<T, float>) return ToFloat(j);
  else return j.is_string() ? std::optional<T>(j.get<std::string>()) : std::nullopt;
}

// The array behind out needs room for maxCount numbers. On failure it may be partly filled, so
// callers read into a local array and copy it to the member only on success.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    std::optional<float> v = ToFloat(j[i]);
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}

// Takes six or eight digits after the "#", with alpha 255 when only six are given: "#ff8000"
// becomes 255, 128, 0, 255. The result is stored only after the last pair is read, so a failure
// leaves out unchanged.
bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    char* end = nullptr;
    std::string byte = text.substr(i + 1, 2);
    unsigned long n = std::strtoul(byte.c_str(), &end, 16);
    if (!end || *end) return false;
    v[i / 2] = static_cast<unsigned>(n);
  }
  out = Color::FromRgba8(v[0], v[1], v[2], v[3]);
  return true;
}

// Fills members from one JSON object. A missing field leaves its member alone silently, and one of
// the wrong kind leaves it alone with a warning, so the component's own defaults hold. The node,
// the context and the owner's name are not copied and must outlive the reader.
class JsonReader final : public Fields {
 public:
  JsonReader(const Json& node, BuildContext& ctx, std::string_view owner) : node_(node), ctx_(ctx), owner_(owner) {}

  bool IsReading() const override { return true; }

  void Value(std::string_view name, bool& v) override {
    if (const Json* j = Find(name)) j->is_boolean() ? void(v = j->get<bool>()) : WrongKind(name);
  }
  void Value(std::string_view name, int& v) override { Read(name, v, ToInt); }
  void Value(std::string_view name, int64_t& v) override { Read(name, v, ToInt64); }
  void Value(std::string_view name, float& v) override { Read(name, v, ToFloat); }
  void Value(std::string_view name, double& v) override { Read(name, v, ToDouble); }
  void Value(std::string_view name, std::string& v) override {
    if (const Json* j = Find(name)) j->is_string() ? void(v = j->get<std::string>()) : WrongKind(name);
  }
  void Value(std::string_view name, Vector2& v) override {
    float f[2];
    if (const Json* j = Find(name)) ReadFloats(*j, f, 2, 2) ? void(v = {f[0], f[1]}) : WrongKind(name);
  }
  void Value(std::string_view name, Vector3& v) override {
    // With only two numbers in the file z becomes 0, not the member's earlier value.
    float f[3] = {0, 0, 0};
    if (const Json* j = Find(name)) ReadFloats(*j, f, 2, 3) ? void(v = {f[0], f[1], f[2]}) : WrongKind(name);
  }
  void Value(std::string_view name, Color& v) override {
    const Json* j = Find(name);
    if (!j) return;
    float f[4] = {1, 1, 1, 1};
    // A string that is no hex colour falls through to ReadFloats, which refuses it for not being
    // an array, so one warning serves both forms. An array of three numbers leaves alpha at 1.
    if (j->is_string() && ParseHexColor(j->get<std::string>(), v)) return;
    if (ReadFloats(*j, f, 3, 4)) v = {f[0], f[1], f[2], f[3]};
    else WrongKind(name);
  }
  void Value(std::string_view name, Rect& v) override {
    float f[4];
    if (const Json* j = Find(name)) ReadFloats(*j, f, 4, 4) ? void(v = {f[0], f[1], f[2], f[3]}) : WrongKind(name);
  }
  void Value(std::string_view name, std::vector<int>& v) override { ReadList(name, v); }
  void Value(std::string_view name, std::vector<float>& v) override { ReadList(name, v); }
  void Value(std::string_view name, std::vector<std::string>& v) override { ReadList(name, v); }
  void Value(std::string_view name, Json& v) override {
    if (const Json* j = Find(name)) v = *j;
  }

 protected:
  void Reference(std::string_view name, GameObject*, std::function<void(GameObject*)> assign) override {
    // A missing field queues nothing and the member keeps its value; an explicit null is queued
    // and later assigns null.
    if (const Json* j = Find(name)) ctx_.pending.push_back({*j, std::move(assign)});
  }
  void ReferenceList(std::string_view name, std::vector<GameObject*>,
                     std::function<void(const std::vector<GameObject*>&)> assign) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return WrongKind(name);
    // Resolve every element, then hand the whole list over once.
    auto list = std::make_shared<std::vector<GameObject*>>(j->size(), nullptr);
    // A list of three queues three entries that share one vector, and the entry with i = 2 hands
    // it over. This relies on BuildTree running the queue in order. An element that is not found
    // stays as null, so the others keep their positions.
    for (size_t i = 0; i < j->size(); ++i) {
      bool last = i + 1 == j->size();
      ctx_.pending.push_back({(*j)[i], [list, i, last, assign](GameObject* o) {
                                (*list)[i] = o;
                                if (last) assign(*list);
                              }});
    }
    // An empty list has no last element to trigger the assignment, so it is done at once.
    if (j->empty()) assign({});
  }
  void Records(std::string_view name, size_t, const std::function<void(size_t)>& resize,
               const std::function<void(size_t, Fields&)>& visit) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return WrongKind(name);
    // The records must exist before visit can fill them one by one.
    resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      // The nested reader shares the context, so references inside records join the same queue,
      // and the owner, so warnings still name the component.
      JsonReader element((*j)[i], ctx_, owner_);
      visit(i, element);
    }
  }

 private:
  const Json* Find(std::string_view name) const {
    // A record element that is not an object reads as one without fields and keeps its defaults.
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(std::string(name));
    return it == node_.end() ? nullptr : &*it;
  }
  void WrongKind(std::string_view name) const {
    Log::Warning("[Scene] " + ctx_.source + ": field " + std::string(name) + " of " + std::string(owner_) +
                 " has the wrong kind; default kept");
  }
  template <class T, class Convert>
  void Read(std::string_view name, T& out, Convert convert) {
    const Json* j = Find(name);
    if (!j) return;
    if (std::optional<T> v = convert(*j)) out = *v;
    else WrongKind(name);
  }
  template <class T>
  void ReadList(std::string_view name, std::vector<T>& out) {
    const Json* j = Find(name);
    if (!j) return;
    // Collected apart from the member, so a single bad element leaves the whole old list in place.
    std::vector<T> values;
    if (!j->is_array()) return WrongKind(name);
    for (const Json& e : *j) {
      std::optional<T> v = ToValue<T>(e);
      if (!v) return WrongKind(name);
      values.push_back(std::move(*v));
    }
    out = std::move(values);
  }

  const Json& node_;
  BuildContext& ctx_;
  std::string_view owner_;
};

// With a null externals list, references that leave the tree are written as null.
struct WriteContext {
  const GameObject* root;
  std::vector<GameObject*>* externals;
};

// Climbs from target to root noting sibling indices, then prints them in reverse: child 0 of the
// root's child 2 gives "#2/0", and the root itself gives "#". The target must be root or lie below
// it, otherwise the climb never meets root. Indices tell apart siblings that share a name.
std::string IndexPath(const GameObject& root, const GameObject& target) {
  std::vector<int> indices;
  for (const GameObject* o = &target; o != &root; o = o->Parent()) indices.push_back(o->SiblingIndex());
  std::string path = "#";
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    if (path.size() > 1) path += "/";
    path += std::to_string(*it);
  }
  return path;
}

// The counterpart of JsonReader, with the same shapes for each kind of member. It only reads
// through the references it is given and never calls the assign or resize callbacks, so writing
// leaves the visited object's members alone.
class JsonWriter final : public Fields {
 public:
  JsonWriter(Json& out, WriteContext& ctx) : out_(out), ctx_(ctx) {}

  bool IsReading() const override { return false; }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, int& v) override { Put(name, v); }
  void Value(std::string_view name, int64_t& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, v); }
  void Value(std::string_view name, double& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Value(std::string_view name, Vector2& v) override { Put(name, Json::array({v.x, v.y})); }
  void Value(std::string_view name, Vector3& v) override { Put(name, Json::array({v.x, v.y, v.z})); }
  void Value(std::string_view name, Color& v) override { Put(name, Json::array({v.r, v.g, v.b, v.a})); }
  void Value(std::string_view name, Rect& v) override { Put(name, Json::array({v.x, v.y, v.width, v.height})); }
  void Value(std::string_view name, std::vector<int>& v) override { Put(name, v); }
  void Value(std::string_view name, std::vector<float>& v) override { Put(name, v); }
  void Value(std::string_view name, std::vector<std::string>& v) override { Put(name, v); }
  void Value(std::string_view name, Json& v) override { Put(name, v); }

 protected:
  void Reference(std::string_view name, GameObject* current, std::function<void(GameObject*)>) override {
    Put(name, RefSpec(current));
  }
  void ReferenceList(std::string_view name, std::vector<GameObject*> current,
                     std::function<void(const std::vector<GameObject*>&)>) override {
    Json list = Json::array();
    for (GameObject* o : current) list.push_back(RefSpec(o));
    Put(name, std::move(list));
  }
  void Records(std::string_view name, size_t count, const std::function<void(size_t)>&,
               const std::function<void(size_t, Fields&)>& visit) override {
    Json list = Json::array();
    for (size_t i = 0; i < count; ++i) {
      Json element = Json::object();
      JsonWriter w(element, ctx_);
      visit(i, w);
      list.push_back(std::move(element));
    }
    Put(name, std::move(list));
  }

 private:
  // A component's fields go into the same object as its "type" and "enabled" keys, so a field with
  // either name would overwrite them.
  template <class T>
  void Put(std::string_view name, const T& v) {
    out_[std::string(name)] = v;
  }
  Json RefSpec(GameObject* target) {
    if (!target) return nullptr;
    if (target == ctx_.root || target->IsDescendantOf(ctx_.root)) return {{"ref", IndexPath(*ctx_.root, *target)}};
    if (!ctx_.externals) return nullptr;
    // Pushed first, so the index is the new size less one: the first outside target becomes
    // {"ext": 0}. A target met twice gets two entries, which both resolve to the same object.
    ctx_.externals->push_back(target);
    return {{"ext", ctx_.externals->size() - 1}};
  }

  Json& out_;
  WriteContext& ctx_;
};

void ReadComponent(Component& c, const Json& node, BuildContext& ctx) {
  if (node.contains("enabled") && node["enabled"].is_boolean()) c.SetEnabled(node["enabled"].get<bool>());
  // A named local because the reader keeps only a view of it.
  std::string type(c.TypeName());
  JsonReader reader(node, ctx, type);
  c.VisitFields(reader);
}

GameObject* BuildNode(const Json& node, GameObject* parent, BuildContext& ctx, bool isRoot) {
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
  GameObject* object = GameObject::Create(std::move(name), parent);
  bool active = !node.contains("active") || !node["active"].is_boolean() || node["active"].get<bool>();
  object->SetActive(isRoot ? false : active);  // the root stays off until the whole tree is ready
  if (auto layer = node.find("layer"); layer != node.end() && layer->is_number_integer()) {
    // An unsigned value too large for int64_t turns negative here and is refused like any other
    // outside 0 to 31.
    const int64_t value = layer->get<int64_t>();
    if (value >= 0 && value < 32) object->SetLayer(static_cast<int>(value));
    else Log::Error("[Scene] " + ctx.source + ": layer out of range on " + object->Path());
  }
  if (isRoot) ctx.root = object;

  if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
    std::string type = it->contains("type") && (*it)["type"].is_string() ? (*it)["type"].get<std::string>() : "Transform";
    // A special transform type is created before the fields are read, so they reach whatever
    // transform the object then has. After an unknown type the fields are still read, into the
    // transform already there.
    if (type != "Transform" && !ComponentRegistry::Create(type, *object))
      Log::Error("[Scene] " + ctx.source + ": unknown transform type " + type);
    ReadComponent(object->transform(), *it, ctx);
  }
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (const Json& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Log::Error("[Scene] " + ctx.source + ": component without a type on " + object->Path());
        continue;
      }
      // Each component is read right after it is added, in file order, which is also the order
      // WriteNode uses. When none is created its entry is skipped and the rest of the node still
      // loads.
      if (Component* component = object->AddComponent(c["type"].get<std::string>())) ReadComponent(*component, c, ctx);
    }
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const Json& child : *it)
      if (child.is_object()) BuildNode(child, object, ctx, false);
  return object;
}

GameObject* BuildTree(const Json& tree, GameObject* parent, std::string_view source,
                      const std::vector<GameObject*>* externals) {
  if (!tree.is_object()) {
    Log::Error("[Scene] " + std::string(source) + " is not a node");
    return nullptr;
  }
  BuildContext ctx;
  ctx.source = std::string(source);
  ctx.externals = externals;
  GameObject* root = BuildNode(tree, parent, ctx, true);
  // References are assigned while the root is still inactive, so that whatever activation sets off
  // finds them in place.
  for (PendingRef& ref : ctx.pending) ref.assign(ctx.Resolve(ref.refSpec));
  // The root's own flag, held back by BuildNode, is applied here. As for other nodes, a missing or
  // non-boolean value means active.
  bool active = !tree.contains("active") || !tree["active"].is_boolean() || tree["active"].get<bool>();
  root->SetActive(active);
  return root;
}

Json WriteNode(const GameObject& object, WriteContext& ctx) {
  Json node = Json::object();
  node["name"] = object.Name();
  node["active"] = object.ActiveSelf();
  // Layer 0 is left out, and BuildNode sets no layer when the key is absent.
  if (object.Layer() != 0) node["layer"] = object.Layer();
  for (int i = 0; i < object.ComponentCount(); ++i) {
    // VisitFields serves both directions and so needs a component it may write to, even though the
    // tree itself is const here.
    Component& c = *object.ComponentAt(i);
    std::string_view type = c.TypeName();
    if (type.empty()) {
      Log::Warning("[Scene] a component of " + object.Path() + " has no registered type and is not copied");
      continue;
    }
    Json entry = Json::object();
    entry["type"] = std::string(type);
    if (!c.Enabled()) entry["enabled"] = false;
    JsonWriter writer(entry, ctx);
    c.VisitFields(writer);
    // Component 0 is the transform and gets its own key. Its type is kept in the entry, so
    // BuildNode can create a special transform again. The other components go into an array that
    // comes into being with the first push.
    if (i == 0) node["transform"] = std::move(entry);
    else node["components"].push_back(std::move(entry));
  }
  for (int i = 0; i < object.ChildCount(); ++i) node["children"].push_back(WriteNode(*object.Child(i), ctx));
  return node;
}

}  // namespace

GameObject* SceneFile::Build(const Json& tree, GameObject* parent, std::string_view source) {
  // With no externals list, an "ext" reference in the tree has nothing to index.
  return BuildTree(tree, parent, source, nullptr);
}

void SceneFile::ReadRecord(const Json& record, std::string_view source, const std::function<void(Fields&)>& visit) {
  // There is no tree here to search, so references queued by the visit are dropped with the
  // context; plain fields and nested records are filled directly.
  BuildContext ctx;
  ctx.source = std::string(source);
  JsonReader reader(record, ctx, source);
  visit(reader);
}

Json SceneFile::Write(const GameObject& root, std::vector<GameObject*>* external) {
  WriteContext ctx{&root, external};
  return WriteNode(root, ctx);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
  std::vector<GameObject*> external;
  // The original is written out in full before anything is built, so a copy placed under its own
  // original does not end up copying itself. References within the original come to point into the
  // copy, while those leading outside go through the list and keep their targets.
  Json tree = SceneFile::Write(original, &external);
  GameObject* copy = BuildTree(tree, parent, original.Name(), &external);
  // Only position and rotation are taken over from the original after the copy has its parent; the
  // scale stays as the tree gave it.
  if (copy && worldPositionStays) {
    copy->transform().SetPosition(original.transform().Position());
    copy->transform().SetRotation(original.transform().Rotation());
  }
  return copy;
}

}  // namespace engine

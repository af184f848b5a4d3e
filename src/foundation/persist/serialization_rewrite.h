// Rewriting a node the writer made before: the same result as writing into a new node, but the nodes
// and the room already there are reused, so a save of an unchanged shape allocates next to nothing.
// Whatever the node held before (even another kind), the result is what a fresh write gives.
#pragma once

#include "foundation/persist/serialization_write.h"

namespace KivSerialization::detail {

template <class T>
void RewriteObject(const T& value, engine::Json& root);

// `node` set to what Write(value) gives; false, with `node` as it was, when the value writes nothing.
template <class T>
bool Rewrite(const T& value, engine::Json& node) {
  if constexpr (Optional<T>) {
    return value && Rewrite(*value, node);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (node.is_string()) node.get_ref<std::string&>() = value;
    else node = value;
    return true;
  } else if constexpr (ObjectKind<T>) {
    RewriteObject(value, node);
    return true;
  } else {
    std::optional<engine::Json> fresh = Write(value);
    if (!fresh) return false;
    node = std::move(*fresh);
    return true;
  }
}

// The fields of an object in the order they are put: a field whose key stands at its old place is
// rewritten there; from the first key that does not, the rest are written anew.
class FieldRewriter {
 public:
  explicit FieldRewriter(engine::Json& root) : fields_(root.get_ref<engine::Json::object_t&>()) {}
  ~FieldRewriter() { Cut(); }

  template <class V>
  void Put(std::string_view key, const V& entry) {
    if (next_ < fields_.size()) {
      auto& [oldKey, oldNode] = *(fields_.begin() + static_cast<std::ptrdiff_t>(next_));
      if (oldKey == key) {
        if (Rewrite(entry, oldNode)) ++next_;
        return;
      }
    }
    Cut();
    std::optional<engine::Json> node = Write(entry);
    if (!node) return;
    ReserveFields(fields_, 1);
    fields_.emplace_back(std::string(key), std::move(*node));
    ++next_;
  }

 private:
  // Keys are const, so the old fields past the last one put are dropped from the back.
  void Cut() {
    while (fields_.size() > next_) fields_.pop_back();
  }
  engine::Json::object_t& fields_;
  size_t next_ = 0;
};

template <bool kProperties, class R, class Member>
void RewriteMember(const R& record, const Member& member, FieldRewriter& fields) {
  if constexpr (Member::kIsProperty == kProperties) {
    VSD mark = GetVSD(member);
    if (mark.NoSerialize) return;
    auto put = [&](const auto& value) {
      if constexpr (Optional<std::remove_cvref_t<decltype(value)>>) {
        if (!value) LogNullMember(Member::kIsProperty, member.name);
      }
      fields.Put(mark.key, value);
    };
    if constexpr (Member::kIsProperty) put(std::invoke(member.get, record));
    else put(record.*member.ptr);
  }
}

template <class T>
void RewriteObject(const T& value, engine::Json& root) {
  if constexpr (Dictionary<T>) {
    if (!root.is_object()) root = engine::Json::object();
    FieldRewriter fields(root);
    for (const auto& [key, entry] : value) fields.Put(KeyText(key), entry);
  } else if constexpr (List<T>) {
    if (!root.is_array()) root = engine::Json::array();
    auto& items = root.get_ref<engine::Json::array_t&>();
    size_t next = 0;
    for (const auto& element : value) {
      if (next < items.size()) {
        next += Rewrite(element, items[next]);
      } else if (std::optional<engine::Json> node = Write(element)) {
        items.push_back(std::move(*node));
        ++next;
      }
    }
    items.resize(next);
  } else if constexpr (Record<T>) {
    if (!WritesDistinctKeys<T>()) {
      // A repeated key moves its field to the end: only a fresh write gives that order.
      engine::Json fresh;
      WriteObject(value, fresh);
      root = std::move(fresh);
      return;
    }
    if (!root.is_object()) root = engine::Json::object();
    FieldRewriter fields(root);
    auto members = T::VSDMembers();
    std::apply([&](const auto&... m) { (RewriteMember<true>(value, m, fields), ...); }, members);
    std::apply([&](const auto&... m) { (RewriteMember<false>(value, m, fields), ...); }, members);
  } else {
    static_assert(kAlwaysFalse<T>, "RewriteObject takes a dictionary, a list or a record");
  }
}

}  // namespace KivSerialization::detail

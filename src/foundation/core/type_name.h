// Readable class names from C++ types: "KivSDK.HttpClient" (dotted, as scene objects and logs name
// singletons) and "HttpClient" (short, as the logic registry and the bus's error lines use).
#pragma once

#include <string>
#include <typeinfo>

namespace foundation {

std::string DemangledName(const std::type_info& type);
// "A::B::C<X>" -> "A.B.C"
std::string DottedName(const std::type_info& type);
// "A::B::C<X>" -> "C"
std::string ShortName(const std::type_info& type);

template <class T> const std::string& FullTypeName() {
  static const std::string name = DottedName(typeid(T));
  return name;
}
template <class T> const std::string& ShortTypeName() {
  static const std::string name = ShortName(typeid(T));
  return name;
}

}  // namespace foundation

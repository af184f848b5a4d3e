/*
 * Demangles a type's name, cuts its template arguments, then either turns each "::" into a dot or
 * keeps only the last part.
 */
#include "foundation/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace foundation {
namespace {
std::string WithoutTemplateArguments(std::string name) {
  // Cut before any search for "::": otherwise the short name of "A::C<B::D>" would come out as
  // "D>" instead of "C".
  size_t angle = name.find('<');
  if (angle != std::string::npos) name.erase(angle);
  return name;
}
}  // namespace

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; on failure the raw name is
  // used.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string DottedName(const std::type_info& type) {
  std::string name = WithoutTemplateArguments(DemangledName(type));
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::string ShortName(const std::type_info& type) {
  std::string name = WithoutTemplateArguments(DemangledName(type));
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace foundation

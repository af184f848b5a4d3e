#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<int>(0)), instanceId_(nextInstanceId++) {}
Object::~Object() = default;

}  // namespace engine

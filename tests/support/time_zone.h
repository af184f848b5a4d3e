// Sets the process's time zone (TZ) for the life of the object, then puts the previous one back.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace testing_support {

class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous_.empty()) unsetenv("TZ");
    else setenv("TZ", previous_.c_str(), 1);
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::string previous_;
};

}  // namespace testing_support

/*
 * Loads libcurl at run time and fills one table of function pointers for the HTTP code to call
 * through. Get runs Open once; Open loads the library, binds the entries one by one and runs
 * libcurl's global setup before the table is handed out. Callers get either a fully bound table or
 * null, so the pointer is all they have to check.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// Takes the pointer type from the table field, so the address is cast to the signature the curl
// headers declare; false when the symbol is absent.
template <class Fn>
bool Bind(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  return fn != nullptr;
}

// The handle stays open for the rest of the process: transfers may still be running in other engines.
const CurlLibrary* Open() {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Log::Error(std::string("[Http] cannot open ") + kLibrary + ": " + (why ? why : "unknown error"));
    return nullptr;
  }
  static CurlLibrary lib;
  // The && chain stops at the first missing name and leaves the later fields null, so a partly
  // bound table must not be returned.
  const bool bound =
      Bind(handle, "curl_global_init", lib.global_init) && Bind(handle, "curl_free", lib.free) &&
      Bind(handle, "curl_easy_init", lib.easy_init) && Bind(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
      Bind(handle, "curl_easy_setopt", lib.easy_setopt) && Bind(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
      Bind(handle, "curl_easy_strerror", lib.easy_strerror) && Bind(handle, "curl_multi_init", lib.multi_init) &&
      Bind(handle, "curl_multi_cleanup", lib.multi_cleanup) && Bind(handle, "curl_multi_setopt", lib.multi_setopt) &&
      Bind(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
      Bind(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
      Bind(handle, "curl_multi_perform", lib.multi_perform) && Bind(handle, "curl_multi_poll", lib.multi_poll) &&
      Bind(handle, "curl_multi_wakeup", lib.multi_wakeup) &&
      Bind(handle, "curl_multi_info_read", lib.multi_info_read) &&
      Bind(handle, "curl_slist_append", lib.slist_append) && Bind(handle, "curl_slist_free_all", lib.slist_free_all) &&
      Bind(handle, "curl_url", lib.url) && Bind(handle, "curl_url_cleanup", lib.url_cleanup) &&
      Bind(handle, "curl_url_set", lib.url_set) && Bind(handle, "curl_url_get", lib.url_get);
  if (!bound) {
    Log::Error(std::string("[Http] ") + kLibrary + " lacks a function this program needs (libcurl 7.87 or later)");
    return nullptr;
  }
  lib.global_init(CURL_GLOBAL_DEFAULT);
  return &lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static std::once_flag once;
  static const CurlLibrary* lib = nullptr;
  // A null result counts as done too: a failed open is not retried.
  std::call_once(once, [] { lib = Open(); });
  return lib;
}

}  // namespace engine

// A 4 MiB JSON reply from a loopback server through the engine's HTTP client, as the account server's
// largest replies would come: the frame that hands the body to its caller (the main thread's share,
// which moves the body and copies nothing) against the 16.7 ms frame budget, and the caller's parse
// of the same body reported apart.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/json_parse.h"
#include "engine/net/http.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string FourMiBJson() {
  std::string text = "[";
  while (text.size() < engine::HttpRequestSpec::kDefaultMaxBodyBytes - 64) text += "{\"id\":12345,\"v\":\"abcdefgh\"},";
  text.back() = ']';
  return text;
}

void BM_FourMiBReplyHandOver(benchmark::State& state) {
  const std::string body = FourMiBJson();
  httplib::Server server;
  server.Get("/mail", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  double worstHandOver = 0, totalHandOver = 0, totalParse = 0;
  {
    engine::Engine eng;
    for (auto _ : state) {
      std::string received;
      bool done = false;
      engine::Http::Get().Send({.url = "http://127.0.0.1:" + std::to_string(port) + "/mail"},
                               [&](engine::HttpResult& r) {
                                 received = std::move(r.body);
                                 done = true;
                               });
      double handOver = 0;
      while (!done) {
        const auto start = Clock::now();
        eng.Step();
        if (done) handOver = Ms(Clock::now() - start);
        else std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      const auto parseStart = Clock::now();
      benchmark::DoNotOptimize(engine::ParseJson(received));
      totalParse += Ms(Clock::now() - parseStart);
      worstHandOver = std::max(worstHandOver, handOver);
      totalHandOver += handOver;
      if (received.size() != body.size()) state.SkipWithError("the reply did not arrive whole");
    }
  }
  server.stop();
  serving.join();
  const double n = static_cast<double>(state.iterations());
  state.counters["handover_ms"] = totalHandOver / n;
  state.counters["handover_worst_ms"] = worstHandOver;
  state.counters["handover_of_frame_budget"] = worstHandOver / (1000.0 / 60.0);
  state.counters["caller_parse_ms"] = totalParse / n;
}
BENCHMARK(BM_FourMiBReplyHandOver)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

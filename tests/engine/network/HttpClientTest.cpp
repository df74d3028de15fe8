/*
 * Runs the HTTP client against a server on the same machine and checks what comes back, in which
 * thread and when. A request passed to send() is transferred in the background; its reply then
 * waits in the scheduler's main-thread queue until a frame step runs the callback. The in-flight
 * count drops once the reply is queued, so the tests wait for the count first and step afterwards.
 * Requests that are turned down at once also answer through a later step, but after a shutdown no
 * callback runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/EngineFixture.h"
#include "engine/network/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

class HttpClientTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server_.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/octet-stream");
    });
    server_.routes().Get("/picture", [](const httplib::Request&, httplib::Response& res) {
      // The explicit length of 6 keeps the zero byte, and the byte after it, in the body; a plain
      // C string would end at the zero.
      res.set_content(std::string("\x89PNG\0\x01", 6), "image/png");
    });
    server_.routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server_.routes().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked reply declares no length up front, so a size cap can be applied only as the data
      // arrives, unlike /big, whose length is known from its header. Both send 4096 bytes.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(1024, 'y');
        for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    server_.addStall("/stall");
    server_.start();
  }

  HttpRequest request(HttpRequest::Method method, const std::string& url, std::optional<HttpResponse>* out) {
    HttpRequest r;
    r.method = method;
    r.url = url;
    // The reply is written through the pointer, so the caller's optional must outlive the request.
    // It stays empty until the callback runs, which lets the tests use it to tell whether there
    // was a callback at all.
    r.callback = [out](const HttpResponse& response) { *out = response; };
    return r;
  }

  /// Waits until the worker has queued every reply, then runs the frame that delivers them.
  void deliver() {
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after
    // deliver() still run.
    ASSERT_TRUE(waitFor([&] { return client_.inFlight() == 0; }));
    step();
  }

  LoopbackHttpServer server_;
  // Declared after the server and so destroyed before it: the client is gone by the time the
  // server is torn down.
  HttpClient client_;
};

TEST_F(HttpClientTest, PostAndGetArriveThroughTheMainThreadQueue) {
  std::optional<HttpResponse> posted, fetched;
  // Ten bytes including a zero and values above 0x7F, to show that the body is carried as raw
  // bytes and not as text.
  const std::string binary("z\0\x1f\x8b\xff tail", 10);
  HttpRequest post = request(HttpRequest::Method::Post, server_.url("/echo"), &posted);
  post.body = binary;
  post.headers = {{"X-Tibolo-Token", "abc 123"}, {"Content-Type", "application/octet-stream"}};
  post.tag = "save";
  std::thread::id ranOn;
  // Replaces the callback set by request() so that the thread it runs on is noted too.
  post.callback = [&](const HttpResponse& r) {
    posted = r;
    ranOn = std::this_thread::get_id();
  };
  HttpRequest get = request(HttpRequest::Method::Get, server_.url("/picture"), &fetched);
  get.tag = "friend-42";
  ASSERT_TRUE(client_.send(post));
  ASSERT_TRUE(client_.send(get));

  ASSERT_TRUE(waitFor([&] { return client_.inFlight() == 0; }));
  EXPECT_FALSE(posted || fetched) << "a reply ran before the frame loop stepped";
  EXPECT_EQ(scheduler()->pendingMainThreadTasks(), 2u);
  step();

  ASSERT_TRUE(posted && fetched);
  EXPECT_TRUE(posted->succeeded) << posted->error;
  EXPECT_EQ(posted->status, 200);
  EXPECT_EQ(posted->body, binary);
  EXPECT_EQ(posted->tag, "save");
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(fetched->succeeded) << fetched->error;
  EXPECT_EQ(fetched->body, std::string("\x89PNG\0\x01", 6));
  EXPECT_EQ(fetched->tag, "friend-42");

  // The server records a request once its reply has gone out, so the record can trail the reply.
  ASSERT_TRUE(waitFor([&] { return server_.received().size() == 2u; }));
  const auto received = server_.received();
  // The two transfers may overlap and be recorded in either order, so the entry is picked by its
  // path.
  const auto& echoed = received[0].path == "/echo" ? received[0] : received[1];
  EXPECT_EQ(echoed.method, "POST");
  EXPECT_EQ(echoed.body, binary);
  ASSERT_EQ(echoed.headers.count("X-Tibolo-Token"), 1u);
  EXPECT_EQ(echoed.headers.find("X-Tibolo-Token")->second, "abc 123");
  // An Expect header would announce that the client may hold the body back until the server agrees
  // to take it.
  EXPECT_EQ(echoed.headers.count("Expect"), 0u);
}

TEST_F(HttpClientTest, TransportAndServerFailuresAreReported) {
  struct Case {
    const char* name;
    std::string url;
    std::chrono::milliseconds timeout;
    size_t maxBody;
    long status;
    const char* error;
  };
  const std::chrono::milliseconds normal(10000);
  // Status is 0 where no HTTP answer came, and 200 where the headers arrived but the body was too
  // large. "onnect" and "rotocol" lack their first letter so that they match with or without a
  // capital.
  const Case cases[] = {
      {"refused", LoopbackHttpServer::closedPortUrl("/"), normal, 1024, 0, "onnect"},
      {"time-out", server_.url("/stall"), std::chrono::milliseconds(200), 1024, 0, "timed out"},
      {"declared body over the cap", server_.url("/big"), normal, 1024, 200, "exceeds the cap of 1024 bytes"},
      {"chunked body over the cap", server_.url("/big-chunked"), normal, 1024, 200, "exceeds the cap of 1024 bytes"},
      {"no route", server_.url("/missing"), normal, 1024, 404, "HTTP status 404"},
      {"not http", "file:///etc/hostname", normal, 1024, 0, "rotocol"},
  };
  // Sized in full before the first send, because each request keeps a pointer to its element and
  // growing the vector would move them.
  std::vector<std::optional<HttpResponse>> replies(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    HttpRequest r = request(HttpRequest::Method::Get, cases[i].url, &replies[i]);
    r.totalTimeout = cases[i].timeout;
    r.maxResponseBytes = cases[i].maxBody;
    ASSERT_TRUE(client_.send(r)) << cases[i].name;
  }
  deliver();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(replies[i]);
    EXPECT_FALSE(replies[i]->succeeded);
    EXPECT_EQ(replies[i]->status, cases[i].status);
    EXPECT_NE(replies[i]->error.find(cases[i].error), std::string::npos) << replies[i]->error;
    // A body over the cap is dropped whole; the caller gets no truncated part of it.
    if (cases[i].status == 200) {
      EXPECT_TRUE(replies[i]->body.empty());
    }
  }
}

TEST_F(HttpClientTest, RequestsRefusedBeforeSending) {
  struct Case {
    const char* name;
    void (*spoil)(HttpRequest&);
    const char* error;
  };
  // Each case turns a valid request into one that send() must refuse. The body is one byte over
  // its cap, 2048 against 2047. A line break in a header value would start a second header, and a
  // colon in a name would move the point where name and value are split.
  const Case cases[] = {
      {"upload over the cap", [](HttpRequest& r) {
         r.body.assign(2048, 'b');
         r.maxUploadBytes = 2047;
       },
       "exceeds the upload cap of 2047 bytes"},
      {"header injection", [](HttpRequest& r) { r.headers = {{"X-A", "1\r\nX-Evil: 1"}}; }, "malformed request header"},
      {"header name with colon", [](HttpRequest& r) { r.headers = {{"X-A: b", "1"}}; }, "malformed request header"},
      {"no time-out", [](HttpRequest& r) { r.totalTimeout = std::chrono::milliseconds(0); }, "positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResponse> reply;
    HttpRequest r = request(HttpRequest::Method::Post, server_.url("/echo"), &reply);
    r.tag = c.name;
    c.spoil(r);
    // A refusal is told twice: at once by the return value, and one step later through the
    // callback. Callers thus never have their callback run while they are still inside send().
    EXPECT_FALSE(client_.send(r));
    EXPECT_FALSE(reply) << "called back inside send";
    step();
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->tag, c.name);
    EXPECT_NE(reply->error.find(c.error), std::string::npos) << reply->error;
  }
  EXPECT_TRUE(server_.received().empty());
}

/// A receiver of replies that can go away before its reply comes.
class Receiver : public engine::Ref {
 public:
  explicit Receiver(int* handled) : handled_(handled) {}
  void OnReply(const HttpResponse&) { ++*handled_; }

 private:
  // Points to a counter owned by the test, which can therefore be read after the receiver is
  // destroyed.
  int* handled_;
};

TEST_F(HttpClientTest, ReplyForAGoneReceiverIsDropped) {
  int handledByGone = 0, handledByLive = 0;
  auto* gone = new Receiver(&handledByGone);
  auto* live = new Receiver(&handledByLive);
  for (Receiver* receiver : {gone, live}) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = server_.url("/echo");
    // The weak reference does not keep the receiver alive; get() gives null once it is gone, and
    // the reply is then ignored.
    r.callback = [weak = engine::WeakRef<Receiver>(receiver)](const HttpResponse& response) {
      if (Receiver* target = weak.get()) target->OnReply(response);
    };
    ASSERT_TRUE(client_.send(std::move(r)));
  }
  // Callbacks run only in a frame step, so releasing here comes before the reply however quickly
  // the transfer finished.
  gone->release();
  deliver();
  EXPECT_EQ(handledByGone, 0);
  EXPECT_EQ(handledByLive, 1);
  live->release();
}

TEST_F(HttpClientTest, RequestsNobodyWaitsForAreNotCountedAndLeaveAPlaceForThoseThatAre) {
  // More stalled requests nobody waits for (server-log posts) than the client runs side by side.
  std::vector<std::optional<HttpResponse>> stalled(6);
  for (auto& reply : stalled) {
    HttpRequest post = request(HttpRequest::Method::Get, server_.url("/stall"), &reply);
    post.awaited = false;
    ASSERT_TRUE(client_.send(std::move(post)));
  }
  EXPECT_EQ(client_.inFlight(), 6u);
  EXPECT_EQ(client_.awaitedInFlight(), 0u);
  std::optional<HttpResponse> quick;
  ASSERT_TRUE(client_.send(request(HttpRequest::Method::Get, server_.url("/picture"), &quick)));
  EXPECT_EQ(client_.awaitedInFlight(), 1u);
  // Waits on the awaited count because the total stays at 6 while the stalled requests are open,
  // so deliver() could not be used here.
  ASSERT_TRUE(waitFor([&] { return client_.awaitedInFlight() == 0; })) << "held up behind the stalled ones";
  EXPECT_EQ(client_.inFlight(), 6u);
  step();
  ASSERT_TRUE(quick);
  EXPECT_TRUE(quick->succeeded);
  // Ends the stalled requests while the optionals their callbacks point to still exist.
  client_.shutdown();
}

TEST_F(HttpClientTest, StalledTransferHoldsUpNothingAndShutdownSilencesEveryReply) {
  std::optional<HttpResponse> stalled, quick;
  ASSERT_TRUE(client_.send(request(HttpRequest::Method::Get, server_.url("/stall"), &stalled)));
  ASSERT_TRUE(client_.send(request(HttpRequest::Method::Get, server_.url("/picture"), &quick)));
  // The one left is the stalled request; the quick one is finished, with its reply queued but not
  // yet run.
  ASSERT_TRUE(waitFor([&] { return client_.inFlight() == 1; }));
  EXPECT_EQ(scheduler()->pendingMainThreadTasks(), 1u);

  client_.shutdown();
  EXPECT_EQ(client_.inFlight(), 0u);
  step();
  EXPECT_FALSE(quick) << "a reply queued before shutdown still ran";
  EXPECT_FALSE(stalled);
  std::optional<HttpResponse> late;
  // After a shutdown the refusal is silent: send() returns false and, unlike for a malformed
  // request, no callback follows.
  EXPECT_FALSE(client_.send(request(HttpRequest::Method::Get, server_.url("/picture"), &late)));
  step();
  EXPECT_FALSE(late);
}

}  // namespace

// The host's answers to the phone stand-ins that wait for the user: the Facebook plug-in's
// sign-in, Graph requests and invite dialogs, and the rewarded video ad. Each request is answered
// once, oldest first.
#pragma once

#include <cstddef>
#include <string>

class HostStandIns {
 public:
  /// The outcome a script gives a request: "ok" (or a user id, for a sign-in), "fail" or "cancel".
  enum class Outcome { Succeed, Fail, Cancel };

  /// Answers the oldest sign-in still waiting: a success signs in as `user` with the Facebook name
  /// `name`; a failure or a cancel answers onLogin(false). False, with `why` filled, when none waits.
  bool AnswerLogin(Outcome outcome, const std::string& user, const std::string& name, std::string* why);
  /// Answers the oldest Graph request still waiting: a success with `json`, or when it is empty
  /// with the signed-in user's {"id", "name"} for "me" and an empty {"data": []} for other paths;
  /// a failure with a Graph error reply; a cancel drops it unanswered.
  bool AnswerGraph(Outcome outcome, const std::string& json, std::string* why);
  /// Answers the oldest invite dialog still open (either kind) with its result.
  bool AnswerInvite(Outcome outcome, std::string* why);
  /// Answers the oldest permission request still waiting (read or publish): a success grants what it
  /// asked for and answers onPermission(true); a failure or a cancel answers onPermission(false).
  bool AnswerPermission(Outcome outcome, std::string* why);
  /// Ends the oldest rewarded video ad still showing: a success calls "JniItf.onVideoAdCompleted";
  /// a failure closes it without that call.
  bool AnswerAd(bool complete, std::string* why);
  /// Whether a rewarded video ad the game asked for is still showing (not answered yet).
  bool IsAdWaiting() const;

 private:
  size_t logins = 0;
  size_t graphs = 0;
  size_t invites = 0;
  size_t permissions = 0;
  size_t ads = 0;
  std::string userName;
};

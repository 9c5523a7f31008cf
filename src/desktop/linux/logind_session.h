#pragma once

namespace pendulix {

// Ends the session through systemd-logind on the system bus: 0 (kLogOff) terminates our own
// session, 1 halts, 2 reboots, 8 powers off. Never forced, so that other users' sessions and
// inhibitors are respected; the login manager may ask the user to authenticate. True when the
// request was accepted; a bus error is a refusal.
bool EndSessionThroughLogind(int how);
// Whether logind offers that end to this user at all (perhaps after asking for a password), so
// that nobody schedules an end that can never happen.
bool LogindOffersSessionEnd(int how);

}  // namespace pendulix

/*
 * Carries the signals from the handler to the event loop: the handler writes the number into one
 * end of a socket pair, and a notifier on the other end reads it and emits it.
 */
#include "app/shutdown_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace pendulix {
namespace {

int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: the number goes through the pipe to the event loop.
void OnSignal(int number) {
  unsigned char byte = static_cast<unsigned char>(number);
  // If the pair is full the write fails at once and the number is dropped, since blocking here
  // would hang the program.
  [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
  ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) == 1) Q_EMIT Received(byte);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
  for (int s : {SIGTERM, SIGHUP, SIGINT}) ::signal(s, SIG_DFL);
}

}  // namespace pendulix

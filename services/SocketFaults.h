#pragma once
// Connection-level faults that an HTTP server library cannot express: closing a connection without an
// answer and writing raw bytes on it. The server's own socket is found by its two port numbers.
#include <string>

namespace lullen::services {

/// The descriptor of this process's loopback socket with local port `localPort` whose peer uses
/// `peerPort`, or -1 when there is none.
int findConnectionSocket(int localPort, int peerPort);

/// Shuts the connection down in both directions so that the peer gets no answer (a reset when possible).
void abortConnection(int fd);

/// Writes `bytes` on the connection as they are, then shuts it down.
void sendRawAndClose(int fd, const std::string& bytes);

/// Keeps a broken pipe on this thread from raising SIGPIPE, so a write to an aborted connection just fails.
void ignoreBrokenPipeOnThisThread();

}  // namespace lullen::services

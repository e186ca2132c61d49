/*
 * Runs a loopback game server on its own thread for tests. The constructor listens on a port the
 * system picks and starts Serve, which accepts one client at a time, sends the greeting, and has
 * ServeClient turn received bytes into ServerMessage records through the ServerConnection. Record
 * stores each message and runs the responder registered for its id. All shared state sits under
 * mutex_, and every change notifies changed_, which the Wait methods sleep on through WaitUntil.
 * Test-side sends take a shared_ptr copy of the current connection, so Serve may drop connection_
 * while a send still holds it.
 */
#include "tests/support/net/GameServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

#include "platform/net/TcpSocket.h"

namespace kvtest {
namespace {

constexpr uint32_t kAcceptPollMs = 50;  // how often the server looks at its stop flag while idle
// A burst longer than this is read over several turns of ServeClient's loop.
constexpr size_t kReceiveChunk = 4096;

}  // namespace

quill::Packet ServerMessage::Read() const {
    quill::Packet packet;
    packet.LoadReceived(bytes);
    return packet;
}

// Listen(0) leaves the port to the system, and Port reports it. On failure no thread starts, so no
// client is accepted and every wait returns false after its bound.
GameServerFixture::GameServerFixture(bool encrypted) : encrypted_(encrypted) {
    const int error = listener_.Listen(0);
    if (error != 0) {
        ADD_FAILURE() << "the game server fixture cannot listen on 127.0.0.1: socket error " << error;
        return;
    }
    thread_.Start([this] { Serve(); });
}

// stopping_ is set under the lock so Serve returns at its next check, at most one accept poll
// later. Shutting down the current socket ends the Receive that ServeClient may be blocked in.
// Join comes after the lock is released, because Serve takes mutex_.
GameServerFixture::~GameServerFixture() {
    {
        std::lock_guard hold(mutex_);
        stopping_ = true;
        if (connection_) {
            connection_->Socket().Shutdown();
        }
    }
    thread_.Join();
}

quill::WString GameServerFixture::Host() const {
    return u"127.0.0.1";
}

uint16_t GameServerFixture::Port() const {
    return listener_.Port();
}

void GameServerFixture::Greet(const quill::Packet& packet) {
    std::lock_guard hold(mutex_);
    greeting_ = packet;
}

void GameServerFixture::GreetWithHello(uint32_t value) {
    quill::Packet hello;
    hello.Init(quill::MessageId::ServerHello).WriteU32(value);
    Greet(hello);
}

void GameServerFixture::ReplyTo(quill::MessageId id, Responder responder) {
    std::lock_guard hold(mutex_);
    responders_[id] = std::move(responder);
}

void GameServerFixture::ReplyWith(quill::MessageId id, std::vector<quill::Packet> replies) {
    ReplyTo(id, [replies = std::move(replies)](const ServerMessage& /*request*/, GameServerFixture& server) {
        for (const quill::Packet& reply : replies) {
            server.Send(reply);
        }
    });
}

// Finish is called on a copy because the packet is const.
bool GameServerFixture::Send(const quill::Packet& packet) {
    const std::shared_ptr<ServerConnection> connection = CurrentConnection();
    if (!connection) {
        return false;
    }
    quill::Packet copy = packet;
    return connection->SendMessages(copy.Finish().Bytes());
}

bool GameServerFixture::SendRaw(std::span<const uint8_t> bytes) {
    const std::shared_ptr<ServerConnection> connection = CurrentConnection();
    return connection && connection->SendRaw(bytes);
}

// The socket is shut down even when the partial send fails.
bool GameServerFixture::SendPartialFrameAndClose(const quill::Packet& packet, size_t byteCount) {
    const std::shared_ptr<ServerConnection> connection = CurrentConnection();
    if (!connection) {
        return false;
    }
    quill::Packet copy = packet;
    const bool sent = connection->SendMessages(copy.Finish().Bytes(), byteCount);
    connection->Socket().Shutdown();
    return sent;
}

// This ServerConnection has no socket and is used only to frame; a nonzero PrepareFrames result
// yields an empty vector.
std::vector<uint8_t> GameServerFixture::FramesOf(const quill::Packet& packet) const {
    ServerConnection framer(nullptr, encrypted_);
    quill::Packet copy = packet;
    std::span<const uint8_t> frames;
    if (framer.PrepareFrames(copy.Finish().Bytes(), frames) != 0) {
        return {};
    }
    return {frames.begin(), frames.end()};
}

void GameServerFixture::CloseClient() {
    if (const std::shared_ptr<ServerConnection> connection = CurrentConnection()) {
        connection->Socket().Shutdown();
    }
}

// WaitUntil runs these predicates with mutex_ held, so they read the fields directly.
bool GameServerFixture::WaitForClient(uint32_t timeoutMs) {
    return WaitUntil(timeoutMs, [this] { return connection_ != nullptr; });
}

// clientsAccepted_ only grows, while connection_ goes null between clients; waiting for 2 is met
// once a second client has been accepted, even after it has gone.
bool GameServerFixture::WaitForClients(size_t count, uint32_t timeoutMs) {
    return WaitUntil(timeoutMs, [this, count] { return clientsAccepted_ >= count; });
}

bool GameServerFixture::WaitForClientGone(uint32_t timeoutMs) {
    return WaitUntil(timeoutMs, [this] { return connection_ == nullptr; });
}

bool GameServerFixture::WaitForMessages(size_t count, uint32_t timeoutMs) {
    return WaitUntil(timeoutMs, [this, count] { return received_.size() >= count; });
}

bool GameServerFixture::WaitForMessages(quill::MessageId id, size_t count, uint32_t timeoutMs) {
    return WaitUntil(timeoutMs, [this, id, count] { return CountReceivedLocked(id) >= count; });
}

// found is set inside the predicate and holds the earliest matching message. On timeout it stays
// empty.
std::optional<ServerMessage> GameServerFixture::WaitForMessage(quill::MessageId id, uint32_t timeoutMs) {
    std::optional<ServerMessage> found;
    WaitUntil(timeoutMs, [&] {
        for (const ServerMessage& message : received_) {
            if (message.id == id) {
                found = message;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<ServerMessage> GameServerFixture::Received() const {
    std::lock_guard hold(mutex_);
    return received_;
}

size_t GameServerFixture::CountReceived(quill::MessageId id) const {
    std::lock_guard hold(mutex_);
    return CountReceivedLocked(id);
}

size_t GameServerFixture::CountReceivedLocked(quill::MessageId id) const {
    return static_cast<size_t>(
        std::count_if(received_.begin(), received_.end(), [id](const ServerMessage& message) { return message.id == id; }));
}

size_t GameServerFixture::ClientsAccepted() const {
    std::lock_guard hold(mutex_);
    return clientsAccepted_;
}

// stopping_ is checked again after Accept, so a client accepted while the destructor runs is
// dropped rather than stored after the destructor's shutdown pass. The greeting is copied under
// the lock and sent outside it, so a concurrent Greet cannot change it mid-send.
void GameServerFixture::Serve() {
    for (;;) {
        {
            std::lock_guard hold(mutex_);
            if (stopping_) {
                return;
            }
        }
        std::unique_ptr<platform::TcpSocket> socket = listener_.Accept(kAcceptPollMs);
        if (!socket) {
            continue;
        }
        auto connection = std::make_shared<ServerConnection>(std::move(socket), encrypted_);
        std::optional<quill::Packet> greeting;
        {
            std::lock_guard hold(mutex_);
            if (stopping_) {
                return;
            }
            connection_ = connection;
            ++clientsAccepted_;
            greeting = greeting_;
        }
        changed_.notify_all();
        if (greeting) {
            connection->SendPacket(&*greeting, 0);
        }
        ServeClient(connection);
        {
            std::lock_guard hold(mutex_);
            connection_.reset();
        }
        changed_.notify_all();
    }
}

// A Receive result of 0 or less ends the client. Messages are collected during FeedReceived and
// recorded only after it returns, so responders, which may Send on this connection, run outside
// the feed callback. A negative callback result records nothing, and FeedReceived returning false
// ends the connection.
void GameServerFixture::ServeClient(const std::shared_ptr<ServerConnection>& connection) {
    std::vector<uint8_t> buffer(kReceiveChunk);
    for (;;) {
        int error = 0;
        const int received = connection->Socket().Receive(buffer.data(), buffer.size(), &error);
        if (received <= 0) {
            break;
        }
        std::vector<ServerMessage> arrived;
        const bool intact = connection->FeedReceived({buffer.data(), static_cast<size_t>(received)}, [&](int result) {
            if (result >= 0) {
                const quill::Packet& incoming = connection->IncomingPacket();
                const auto message = incoming.ReceivedMessage();
                arrived.push_back({incoming.Id(), {message.begin(), message.end()}, std::chrono::steady_clock::now()});
            }
        });
        for (const ServerMessage& message : arrived) {
            Record(message);
        }
        if (!intact) {
            break;
        }
    }
    connection->Socket().Shutdown();
}

// The responder is copied under the lock and run after it is released. Responders call Send, which
// locks mutex_ in CurrentConnection, and std::mutex is not recursive, so running one under the
// lock would deadlock.
void GameServerFixture::Record(const ServerMessage& message) {
    Responder responder;
    {
        std::lock_guard hold(mutex_);
        received_.push_back(message);
        const auto found = responders_.find(message.id);
        if (found != responders_.end()) {
            responder = found->second;
        }
    }
    changed_.notify_all();
    if (responder) {
        responder(message, *this);
    }
}

// wait_for with a predicate returns the predicate's last value, so a condition met just as the
// bound passes still counts as true.
bool GameServerFixture::WaitUntil(uint32_t timeoutMs, const std::function<bool()>& condition) {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), condition);
}

std::shared_ptr<ServerConnection> GameServerFixture::CurrentConnection() const {
    std::lock_guard hold(mutex_);
    return connection_;
}

}  // namespace kvtest

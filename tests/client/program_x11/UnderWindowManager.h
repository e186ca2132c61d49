#pragma once
// A full-screen fixture's cases under a window manager (openbox), which each case starts on its display before it
// begins and ends after it.

namespace kv::test {

template <class Fixture>
class UnderWindowManager : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (!this->HasFatalFailure()) this->StartWindowManager();
    }
};

}  // namespace kv::test

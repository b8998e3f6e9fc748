// SPDX-License-Identifier: MIT
// One QApplication for the whole test binary, made before the first test.
#include <array>
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>

namespace {

class QtEnvironment final : public testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_.data()); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    std::array<char, 6> name_{"tests"};
    std::array<char*, 2> argv_{name_.data(), nullptr};
    std::unique_ptr<QApplication> app_;
};

// Owned by GoogleTest once added.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

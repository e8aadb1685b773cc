#include "TestErp.h"

#include <gtest/gtest.h>

namespace {

// Qt's SQL drivers are plugins: every test of this program needs the application object.
class ApplicationEnvironment : public testing::Environment
{
public:
    void SetUp() override { vorna::test::ensureApplication(); }
};

[[maybe_unused]] testing::Environment *const kApplication =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

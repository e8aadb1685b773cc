#include "TestErp.h"

#include <gtest/gtest.h>

// Message boxes, translators and the SQL driver plugins need the application object.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    vorna::test::ensureApplication();
    return RUN_ALL_TESTS();
}

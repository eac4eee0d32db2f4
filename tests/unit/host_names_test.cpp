// What counts as a host: a name or an address, nothing the client library could read as a
// connection string of its own (which reached the local default server instead).
#include "db/ConnectionOptions.h"
#include <gtest/gtest.h>

namespace {

TEST(HostNames, NamesAndAddressesOnly)
{
    struct Case {
        const char* host;
        bool ok;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"localhost", true},
        {"db-1.example.org", true},
        {"my_server", true},
        {"::1", true},
        {"[::1]", true},
        {"fe80::1:2", true},
        {"::ffff:127.0.0.1", true},
        {"127.0.0.9;", false},
        {"127.0.0.1;port=3307", false},
        {"host=127.0.0.1", false},
        {"a b", false},
        {"", false},
        {"-h", false},
        {"/tmp/sock", false},
        {"127.0.0.1\n", false},
        {"::1;", false},
        {"[::1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::db::hostProblem(QString::fromUtf8(c.host)).isEmpty(), c.ok) << c.host;
}

} // namespace

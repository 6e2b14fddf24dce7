// The text rules under the query: which field texts are integers, and which
// parts of a connection string never reach a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ado/ConnectionSecrets.h"
#include "ado/IntegerText.h"

namespace {

// Each row pairs a text with the verdict and, for accepted texts, the number. The rows on both
// sides of the 32-bit limits catch a parser that wraps: 2147483647 passes and 2147483648 must be
// refused, not turned negative.
TEST(AdoIntegerText, AcceptsWholeDecimal32BitNumbersOnly) {
    struct Case {
        std::u16string text;
        bool valid;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {u"0", true, 0},
        {u"42", true, 42},
        {u"-7", true, -7},
        {u"+15", true, 15},
        {u"  12\t", true, 12},
        {u"007", true, 7},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, INT32_MIN},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"99999999999999999999", false, 0},
        {u"", false, 0},
        {u"   ", false, 0},
        {u"-", false, 0},
        {u"+-1", false, 0},
        {u"1 2", false, 0},
        {u"12x", false, 0},
        {u"3.0", false, 0},
        {u"1e3", false, 0},
        {u"0x10", false, 0},
        {u"abc", false, 0},
        {u"\uFF11", false, 0},  // a full-width digit one
    };
    for (const Case& c : cases) {
        // No row expects -12345, so a parser that reports success without storing a number fails
        // the comparison below.
        std::int32_t value = -12345;
        bool valid = ado::ParseInt32(c.text, value);
        // Narrowing each UTF-16 unit to one char garbles non-ASCII text, which matters little
        // because the result only labels a failed check.
        std::string shown(c.text.begin(), c.text.end());
        EXPECT_EQ(valid, c.valid) << "text '" << shown << "'";
        // The number is compared only after both sides accept; what a refused text leaves in value
        // is not tested.
        if (c.valid && valid) {
            EXPECT_EQ(value, c.value) << "text '" << shown << "'";
        }
    }
}

TEST(AdoConnectionSecrets, FindsPasswordValuesInEveryForm) {
    struct Case {
        std::u16string connectionString;
        std::vector<std::u16string> secrets;
    };
    // A braced value ends at a single closing brace, and a doubled one stands for one brace.
    // {a}}b} therefore yields both a}b and the raw a}}b, as a message may quote either form. An
    // empty password yields no entry.
    const std::vector<Case> cases = {
        {u"Driver=x;Database=y", {}},
        {u"Driver=x;PWD=secret", {u"secret"}},
        {u"pwd=secret;Driver=x", {u"secret"}},
        {u"Driver=x; Password = hunter2 ;UID=me", {u"hunter2"}},
        {u"Driver=x;PWD={se;cret};UID=me", {u"se;cret"}},
        {u"Driver=x;PWD={a}}b}", {u"a}b", u"a}}b"}},
        {u"Driver=x;PWD={open", {u"open"}},
        {u"Driver=x;PWD=", {}},
        {u"Driver=x;PWDX=notsecret;XPWD=notsecret", {}},
        {u"PWD=one;Password=two", {u"one", u"two"}},
    };
    for (const Case& c : cases) {
        std::string shown(c.connectionString.begin(), c.connectionString.end());
        // Whole vectors are compared, so the order and number of the secrets count too.
        EXPECT_EQ(ado::SecretValues(c.connectionString), c.secrets) << shown;
    }
}

TEST(AdoConnectionSecrets, MasksEveryOccurrence) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> secrets;
        std::u16string masked;
    };
    // Adjacent matches are masked one by one, so secretsecret becomes six stars. The row with the
    // secret * shows that inserted stars are not searched again, and an empty secret must change
    // nothing.
    const std::vector<Case> cases = {
        {u"Can't open lib '/opt/secret.so'", {u"secret"}, u"Can't open lib '/opt/***.so'"},
        {u"secret secretsecret", {u"secret"}, u"*** ******"},
        {u"no password here", {u"secret"}, u"no password here"},
        {u"a*b", {u"*"}, u"a***b"},
        {u"one and two", {u"one", u"two"}, u"*** and ***"},
        {u"kept", {u""}, u"kept"},
    };
    for (const Case& c : cases) {
        std::string shown(c.text.begin(), c.text.end());
        EXPECT_EQ(ado::MaskSecrets(c.text, c.secrets), c.masked) << shown;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names of a directory of thousands of names, beside a plain model of the naming rule:
// aliases of one key numbered past 9, where a shortened alias of one key is the alias of
// another, real host names that look like aliases, case twins, and names coming and going
// between listings.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/listing.h"
#include "platform/host_services.h"
#include "tests/dos/dos_fixture.h"

namespace {

// The naming rule written as plainly as it reads: what a scan of these host names gives,
// remembering every name given before in the run.
struct NamingModel {
    std::map<std::string, std::string> dos_of;
    std::set<std::string> given;

    void give(const std::string& host, const std::string& dos) {
        dos_of[host] = dos;
        given.insert(dos);
    }
    std::string alias_of(const std::string& host) const {
        const AliasKey key = dos_alias_key(host);
        for (unsigned number = 1;; ++number) {
            const std::string alias = dos_alias(key, number);
            if (!given.contains(alias))
                return alias;
        }
    }
    void scan(const std::set<std::string>& hosts) {
        std::vector<std::string> claims;
        std::vector<std::string> left;
        for (const std::string& host : hosts) {
            if (!dos_of.contains(host))
                (dos_valid_83(host) ? claims : left).push_back(host);
        }
        std::stable_partition(claims.begin(), claims.end(),
                              [](const std::string& h) { return h == dos_lower(h); });
        for (const std::string& host : claims) {
            if (given.contains(dos_upper(host)))
                left.push_back(host);
            else
                give(host, dos_upper(host));
        }
        std::sort(left.begin(), left.end());
        for (const std::string& host : left)
            give(host, alias_of(host));
    }
    std::vector<std::string> listing(const std::set<std::string>& hosts) const {
        std::vector<std::string> names;
        for (const std::string& host : hosts)
            names.push_back(dos_of.at(host));
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::vector<std::string> listed_at_scale() {
    std::vector<std::string> names;
    for (const DosDirEntry& entry : dos_list("*.*", true, false))
        names.push_back(entry.name);
    return names;
}

std::string read_all(const std::string& name) {
    const HFILE file = _lopen(name.c_str(), OF_READ);
    if (file == HFILE_ERROR)
        return "<cannot open>";
    char buffer[256];
    const UINT got = _lread(file, buffer, sizeof buffer);
    _lclose(file);
    return got == 0xFFFF ? "<cannot read>" : std::string(buffer, got);
}

// Long names of two keys that share their first five characters, a dozen of each: from the
// tenth name on, the alias of one key ("SU7BA~10.SMC") is also the alias of the other.
std::vector<std::string> crowded_names() {
    std::map<std::string, std::vector<std::string>> by_key;
    for (int i = 0; i < 400000; ++i) {
        const std::string host = "Super Game " + std::to_string(i) + ".smc";
        const AliasKey key = dos_alias_key(host);
        std::vector<std::string>& names = by_key[key.base];
        names.push_back(host);
        if (names.size() < 12)
            continue;
        const std::string shared = key.base.substr(0, 5);
        for (auto it = by_key.lower_bound(shared);
             it != by_key.end() && it->first.starts_with(shared); ++it) {
            if (it->first != key.base && it->second.size() >= 12) {
                std::vector<std::string> both(names.begin(), names.begin() + 12);
                both.insert(both.end(), it->second.begin(), it->second.begin() + 12);
                return both;
            }
        }
    }
    return {};
}

} // namespace

// With case twins among the valid names, or none: a first naming without them gives every
// valid name its own upper-case form at once, and looks up only the few aliases that another
// name may hold.
class DosNamesAtScale : public DosDir, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(CaseTwins, DosNamesAtScale, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Some" : "None";
                         });

TEST_P(DosNamesAtScale, ThousandsOfNamesAreNamedAsTheRuleSays) {
    const bool twins = GetParam();
    const std::vector<std::string> crowded = crowded_names();
    ASSERT_EQ(crowded.size(), 24u);
    std::set<std::string> hosts(crowded.begin(), crowded.end());
    for (int i = 0; i < 3000; ++i) {
        hosts.insert("GAME" + std::to_string(i) + ".SMC");               // valid 8.3
        hosts.insert("Another Long Name " + std::to_string(i) + ".sfc"); // aliases
        if (twins && i % 100 == 0)
            hosts.insert("game" + std::to_string(i) + ".smc"); // case twins
    }
    // Real host names that are aliases the long names would take.
    const AliasKey first_key = dos_alias_key(crowded.front());
    hosts.insert(dos_alias(first_key, 2));
    hosts.insert(twins ? dos_lower(dos_alias(first_key, 11)) : dos_alias(first_key, 11));
    for (const std::string& host : hosts)
        put(host, host);
    settle();

    NamingModel model;
    model.scan(hosts);
    const std::vector<std::string> names = listed_at_scale();
    ASSERT_EQ(names, model.listing(hosts));
    for (const std::string& host : hosts)
        ASSERT_EQ(read_all(model.dos_of.at(host)), host) << model.dos_of.at(host);

    // Names come and go, through the layer and behind its back, between listings.
    const std::string made = "Super Game made here.smc";
    HFILE file = _lcreat(made.c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lwrite(file, made.data(), static_cast<UINT>(made.size()));
    _lclose(file);
    hosts.insert(made);
    model.scan({made});
    const std::string gone_here = model.dos_of.at(crowded[3]);
    ASSERT_EQ(dos::remove(gone_here.c_str()), 0);
    hosts.erase(crowded[3]);
    EXPECT_EQ(listed_at_scale(), model.listing(hosts));

    std::filesystem::remove(root / crowded[15]);
    hosts.erase(crowded[15]);
    for (const std::string& host : {crowded[3], std::string("Super Game elsewhere.smc"),
                                    std::string("GAME3000.SMC"), std::string("game1.smc")}) {
        put(host, host);
        hosts.insert(host);
    }
    settle();
    model.scan(hosts);
    EXPECT_EQ(listed_at_scale(), model.listing(hosts));
    EXPECT_EQ(read_all(gone_here), crowded[3]) << "a host name keeps its name in the run";
    for (const std::string& host : hosts)
        ASSERT_EQ(read_all(model.dos_of.at(host)), host) << model.dos_of.at(host);

    // The next run names the directory as its host names alone decide.
    model_reset();
    NamingModel fresh;
    fresh.scan(hosts);
    EXPECT_EQ(listed_at_scale(), fresh.listing(hosts));
}

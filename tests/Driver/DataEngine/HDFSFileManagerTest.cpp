#include "Driver/DataEngine/HDFSFileManager.h"

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/DataEngine/HDFSAppendStream.h"
#include "Driver/DataEngine/WebHdfsTestSupport.h"

namespace Orvex::SparkODBC::Testing {
namespace {

using TestServer::WebHdfsServer;

class HDFSFileManagerTest : public WebHdfsEndpoint {
protected:
    void SetUp() override {
        WebHdfsEndpoint::SetUp();
        settings.m_hdfsUser = "alice";
        settings.m_socketTimeout = 5;
        manager = std::make_unique<HDFSFileManager>(BaseUrl(), settings, log);
    }

    // How many appends reached the data node.
    size_t DataNodeAppends() const {
        size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.target.find("op=APPEND") != std::string::npos &&
                     request.target.find("datanode=true") != std::string::npos;
        }
        return count;
    }

    SOConnectionSettings settings;
    CoreTestLog log;
    std::unique_ptr<HDFSFileManager> manager;
};

TEST(HDFSFileManager, UrlEncodeHdfsPathEncodesEachPartAndKeepsEverySeparator) {
    struct EncodeCase {
        const char* path;
        const char* expected;
    };
    constexpr EncodeCase kEncodeCases[] = {
        {"/tmp/orvex", "/tmp/orvex"},
        {"/tmp/a b/", "/tmp/a%20b/"},
        {"a//b", "a//b"},
        {"//", "//"},
        {"/x=y&z?w#v%", "/x%3Dy%26z%3Fw%23v%25"},
        {"/-._~", "/-._~"},
        {"/d\xC3\xA9j\xC3\xA0", "/d%C3%A9j%C3%A0"},
    };
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(c.path);
        std::string result = "old";
        HDFSFileManager::UrlEncodeHdfsPath(c.path, result);
        EXPECT_EQ(result, c.expected);
    }
    std::string untouched = "old";
    HDFSFileManager::UrlEncodeHdfsPath("", untouched);
    EXPECT_EQ(untouched, "old");
}

TEST_F(HDFSFileManagerTest, WritesReadsListsAndDeletesAFile) {
    manager->CreateHDFSFile("/tmp/orvex/t_0");
    auto stream = manager->OpenHDFSFile("tmp/orvex/t_0");
    stream->Append("a\tb");
    stream->Append("\nc\td");
    stream->Flush();
    EXPECT_EQ(store.Status("/tmp/orvex/t_0")->content, "a\tb\nc\td");

    const HDFSFileStatus status = manager->GetHDFSFileStatus("/tmp/orvex/t_0");
    EXPECT_EQ(status.length, 7);
    EXPECT_EQ(status.owner, "alice");
    EXPECT_EQ(status.permission, "600");
    EXPECT_EQ(status.type, "FILE");
    EXPECT_GT(status.modificationTime, 0);

    manager->CreateHDFSFile("/tmp/orvex/t_1");
    const auto listed = manager->GetStatusOfFilesInDirectory("/tmp/orvex");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].pathSuffix, "t_0");
    EXPECT_EQ(listed[1].pathSuffix, "t_1");
    EXPECT_EQ(listed[1].length, 0);

    manager->Delete("/tmp/orvex", "");
    EXPECT_TRUE(store.Paths().empty());
}

// A server with simple authentication lets only the owner append to the 0600 file the driver made;
// someone else is refused.
TEST_F(HDFSFileManagerTest, AppendToTheUsersOwnFileIsAllowedAndToAnothersRefused) {
    manager->CreateHDFSFile("/own");
    auto stream = manager->OpenHDFSFile("own");
    stream->Append("row");
    stream->Flush();
    EXPECT_EQ(store.Status("/own")->content, "row");

    store.Create("/other", "bob", "600");
    EXPECT_THROW(manager->OpenHDFSFile("other"), Support::ErrorException);
    store.Create("/shared", "bob", "666");
    EXPECT_NO_THROW(manager->OpenHDFSFile("shared")->Flush());
}

TEST_F(HDFSFileManagerTest, CreateReplacesAnExistingFile) {
    store.Create("/f", "alice", "600");
    store.Append("/f", "old rows");
    manager->CreateHDFSFile("/f");
    EXPECT_EQ(store.Status("/f")->content, "");
}

// HDFSUser, else the connection's user name; never a built-in privileged one. Every request that
// changes a file speaks as that user: the append too, as the file is the user's alone.
TEST_F(HDFSFileManagerTest, QueryTextsThatChangeAFileCarryTheUserEncoded) {
    struct UserCase {
        const char* hdfsUser;
        const char* userName;
        const char* deleteUser;
        const char* createSuffix;
        const char* appendSuffix;
        const char* deleteSuffix;
    };
    constexpr UserCase kUserCases[] = {
        {"alice", "carol", "", "?op=CREATE&overwrite=true&permission=600&user.name=alice",
         "?op=APPEND&user.name=alice", "?OP=DELETE&recursive=true&user.name=alice"},
        {"alice", "carol", "bob", "?op=CREATE&overwrite=true&permission=600&user.name=alice",
         "?op=APPEND&user.name=alice", "?OP=DELETE&recursive=true&user.name=bob"},
        {"", "carol", "", "?op=CREATE&overwrite=true&permission=600&user.name=carol",
         "?op=APPEND&user.name=carol", "?OP=DELETE&recursive=true&user.name=carol"},
        {"", "", "", "?op=CREATE&overwrite=true&permission=600", "?op=APPEND", "?OP=DELETE&recursive=true"},
        {"a&op=x#", "", "b c", "?op=CREATE&overwrite=true&permission=600&user.name=a%26op%3Dx%23",
         "?op=APPEND&user.name=a%26op%3Dx%23", "?OP=DELETE&recursive=true&user.name=b%20c"},
    };
    for (const UserCase& c : kUserCases) {
        SCOPED_TRACE(c.hdfsUser);
        settings.m_hdfsUser = c.hdfsUser;
        settings.m_userName = c.userName;
        server.ClearRequests();
        manager->CreateHDFSFile("/d/f");
        manager->OpenHDFSFile("d/f")->Flush();
        manager->GetHDFSFileStatus("/d/f");
        manager->GetStatusOfFilesInDirectory("/d");
        manager->Delete("/d/f", c.deleteUser);
        const std::vector<std::string> expected = {
            std::string("PUT /webhdfs/v1/d/f") + c.createSuffix,
            std::string("PUT /webhdfs/v1/d/f") + c.createSuffix + "&datanode=true",
            std::string("POST /webhdfs/v1/d/f") + c.appendSuffix,
            "GET /webhdfs/v1/d/f?op=GETFILESTATUS",
            "GET /webhdfs/v1/d?op=LISTSTATUS",
            std::string("DELETE /webhdfs/v1/d/f") + c.deleteSuffix,
        };
        EXPECT_EQ(Targets(), expected);
    }
}

TEST_F(HDFSFileManagerTest, AppendSendsOnlyPastTenMebibytesAndThenTheWholeBuffer) {
    manager->CreateHDFSFile("/f");
    auto stream = manager->OpenHDFSFile("/f");
    stream->Append(std::string(HDFSAppendStream::FLUSH_THRESHOLD - 1, 'a'));
    stream->Append("b");
    EXPECT_EQ(DataNodeAppends(), 0u);
    EXPECT_EQ(store.Status("/f")->content.size(), 0u);
    stream->Append("c");
    EXPECT_EQ(DataNodeAppends(), 1u);
    EXPECT_EQ(stream->GetBufferedSize(), 0u);
    EXPECT_EQ(store.Status("/f")->content.size(), HDFSAppendStream::FLUSH_THRESHOLD + 1);
    stream->Discard();
    stream->Flush();
    EXPECT_EQ(DataNodeAppends(), 1u);
}

TEST_F(HDFSFileManagerTest, AFailedFlushKeepsTheTextForTheNextTry) {
    manager->CreateHDFSFile("/f");
    auto stream = manager->OpenHDFSFile("/f");
    stream->Append("row");
    store.Delete("/f");
    EXPECT_EQ(ErrorOf([&] { stream->Flush(); }), "QuarnWebHFDSErr(404)");
    EXPECT_EQ(stream->GetBufferedSize(), 3u);
    store.Create("/f", "alice", "600");
    stream->Flush();
    EXPECT_EQ(store.Status("/f")->content, "row");
}

// The send an append causes past the threshold fails: that append's text goes, the text before it
// stays for the next send.
TEST_F(HDFSFileManagerTest, AFailedSendPastTheThresholdDropsOnlyTheTextThatCausedIt) {
    manager->CreateHDFSFile("/f");
    auto stream = manager->OpenHDFSFile("/f");
    stream->Append("kept");
    server.FailNext("APPEND", true);
    EXPECT_EQ(ErrorOf([&] { stream->Append(std::string(HDFSAppendStream::FLUSH_THRESHOLD, 'x')); }),
              "QuarnWebHFDSErr(500)");
    EXPECT_EQ(stream->GetBufferedSize(), 4u);
    stream->Append("+next");
    stream->Flush();
    EXPECT_EQ(store.Status("/f")->content, "kept+next");
}

TEST_F(HDFSFileManagerTest, BrokenOrHostileRepliesAreRefused) {
    struct FaultCase {
        WebHdfsServer::Fault fault;
        std::function<void(HDFSFileManager&)> action;
        const char* expected;
    };
    const FaultCase kFaultCases[] = {
        {WebHdfsServer::Fault::NoLocation, [](HDFSFileManager& m) { m.CreateHDFSFile("/f"); },
         "QuarnWebHDFSRedirectError((no Location))"},
        {WebHdfsServer::Fault::NoLocation, [](HDFSFileManager& m) { m.OpenHDFSFile("/f"); },
         "QuarnWebHDFSRedirectError((no Location))"},
        {WebHdfsServer::Fault::FileRedirect, [](HDFSFileManager& m) { m.CreateHDFSFile("/f"); },
         "QuarnWebHDFSRedirectError(file:///dev/null)"},
        {WebHdfsServer::Fault::BadJson, [](HDFSFileManager& m) { m.GetHDFSFileStatus("/f"); },
         "JSONParseError("},
        {WebHdfsServer::Fault::MistypedJson, [](HDFSFileManager& m) { m.GetHDFSFileStatus("/f"); },
         "JSONParseError(accessTime member has the wrong type.)"},
        {WebHdfsServer::Fault::MissingMember, [](HDFSFileManager& m) { m.GetStatusOfFilesInDirectory("/"); },
         "JSONParseError(replication member not found.)"},
        {WebHdfsServer::Fault::LowerCaseHeaders, [](HDFSFileManager& m) { m.CreateHDFSFile("/g"); },
         "no error"},
    };
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.expected);
        store.Create("/f", "alice", "600");
        server.SetFault(c.fault);
        // A cut reply fails wherever the cut falls: only the key is fixed.
        EXPECT_EQ(ErrorOf([&] { c.action(*manager); }).rfind(c.expected, 0), 0u);
    }
    EXPECT_TRUE(store.Exists("/g"));
}

TEST_F(HDFSFileManagerTest, JsonRepliesOfTheWrongShapeAreRefused) {
    struct ShapeCase {
        const char* reply;
        const char* expected;
    };
    constexpr ShapeCase kShapeCases[] = {
        {"[]", "JSONParseError(FileStatuses member not found.)"},
        {"{\"FileStatuses\":3}", "JSONParseError(FileStatus member not found.)"},
        {"{\"FileStatuses\":{\"FileStatus\":{}}}", "JSONParseError(FileStatus member has the wrong type.)"},
        {"{\"FileStatuses\":{\"FileStatus\":[7]}}", "JSONParseError(accessTime member not found.)"},
        {"", "JSONParseError(The document is empty.)"},
    };
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.reply);
        server.SetCannedReply(c.reply);
        EXPECT_EQ(ErrorOf([&] { manager->GetStatusOfFilesInDirectory("/"); }), c.expected);
    }
}

TEST(HDFSFileManager, RedirectsGoOnlyToHttpAndNeverDownFromHttps) {
    struct RedirectCase {
        const char* base;
        const char* location;
        bool followed;
    };
    constexpr RedirectCase kRedirectCases[] = {
        {"nn:50070", "http://dn:50075/x", true},
        {"nn:50070", "HTTPS://dn:50475/x", true},
        {"http://nn:50070", "Http://dn/x", true},
        {"https://nn:50470", "https://dn/x", true},
        {"HTTPS://nn:50470", "http://dn/x", false},
        {"nn:50070", "file:///etc/passwd", false},
        {"nn:50070", "gopher://dn/x", false},
        {"nn:50070", "dn:50075/x", false},
        {"nn:50070", "", false},
    };
    for (const RedirectCase& c : kRedirectCases) {
        SCOPED_TRACE(std::string(c.base) + " -> " + c.location);
        EXPECT_EQ(ErrorOf([&] { HDFSFileManager::CheckRedirect(c.base, c.location); }) == "no error",
                  c.followed);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing

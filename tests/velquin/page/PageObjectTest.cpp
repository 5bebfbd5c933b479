// A page object's storage: the name bound to it before the page exists is the page
// once constructed, and the page lives from Construct to Destroy only.
#include <gtest/gtest.h>

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> lifeEvents;

class CRecordingPage : public CPage {
public:
    CRecordingPage() : CPage(1, PollingOnShow::Leave, StopOnShow::Leave) { lifeEvents.push_back("constructed"); }
    ~CRecordingPage() override { lifeEvents.push_back("destroyed"); }
    std::string m_text = "ready";
};

constinit PageObject<CRecordingPage> RecordingPageObject;
constinit CRecordingPage& RecordingPage = RecordingPageObject.Get();

TEST(PageObject, TheBoundNameIsThePageFromConstructionToDestruction) {
    EXPECT_TRUE(lifeEvents.empty()) << "the storage constructs nothing by itself";

    RecordingPageObject.Construct();
    EXPECT_EQ(lifeEvents, std::vector<std::string>{"constructed"});
    EXPECT_EQ(RecordingPage.m_text, "ready");
    EXPECT_EQ(&RecordingPageObject.Page(), static_cast<CPage*>(&RecordingPage));

    RecordingPageObject.Destroy();
    EXPECT_EQ(lifeEvents, (std::vector<std::string>{"constructed", "destroyed"}));
}

}  // namespace

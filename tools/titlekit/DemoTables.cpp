// The demo's offsets table: the title's authoring tools leave it beside the
// title data file, so that the "Coverage" setting can count the demo's pages.
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/DemoIndex.h"
#include "tools/titlekit/TableWriter.h"

namespace titlekit {

std::map<int32_t, std::string> DemoPageNames() {
    std::map<int32_t, std::string> names = {{DemoPages::Cover, "COVER"}, {DemoPages::Contents, "CONTENTS"}};
    names[DemoIndex::Page] = "INDEX";
    for (int i = 0; i < DemoPages::TopicCount; ++i) {
        names[DemoPages::Topic(i)] = "TOPIC" + std::to_string(i + 1);
        names[DemoPages::Details(i)] = "DETAILS" + std::to_string(i + 1);
    }
    names[DemoPages::Menus] = "MENUS";
    names[DemoPages::TopicsMenu] = "TOPICMNU";
    return names;
}

bool WriteDemoOffsets(const std::string& folder) {
    const TitleFile file = DemoTitle().Build();
    std::vector<std::pair<std::string, int32_t>> pages;
    for (const auto& [record, name] : DemoPageNames())
        pages.emplace_back(name, file.recordOffsets.at(record));
    return WriteBytes(folder + "/Offsets.DBF", OffsetsTableBytes(pages));
}

} // namespace titlekit

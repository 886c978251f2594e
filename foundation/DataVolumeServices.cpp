/*
 * Holds one pointer to the installed data-volume services. When none are installed, a do-nothing
 * object stands in that reports no volume, finds nothing and gives an empty data path.
 */
#include "foundation/DataVolumeServices.h"

namespace {

// No shell to ask: no volume, no chooser, an empty data path.
class NoDataVolume final : public DataVolumeServices {
public:
    VZCBool DataVolumePresent() override { return 0; }
    VZCBool LocateDataVolume() override { return 0; }
    VZCBool ChooseDataDrive(int32_t) override { return 0; }
    VZCBool OfferNewDataPath(VZCString&) override { return 0; }
    VZCString* GetContentPath() override { return &m_Path; }
    VZCBool FindMissingFile(VZCString&) override { return 0; }
    VZCBool GetDriveVolumeLabel(char, VZCString&) override { return 0; }

private:
    VZCString m_Path;
};

DataVolumeServices* g_Services = nullptr;

} // namespace

DataVolumeServices* GetDataVolumeServices() {
    // A function-local static is built on the first call, so the getter has an object to answer
    // even before anything is installed.
    static NoDataVolume none;
    return g_Services != nullptr ? g_Services : &none;
}

void SetDataVolumeServices(DataVolumeServices* services) { g_Services = services; }

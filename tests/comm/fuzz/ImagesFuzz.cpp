// Feeds arbitrary bytes to the image decoders and the configured-item record: the first byte picks
// the decoder (and the IP receiver), the second the database version, the rest is the stream. A
// first byte from 0x80 picks the records of internal points, user keys and devices instead
// (DecodeItemRecord). A decoder may refuse the bytes with a qorv::Exception; anything else escaping
// is a fault.
#include "TovraDevicePanel.h"
#include "comm/images/ConfigRecords.h"
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/DeviceImages.h"
#include "comm/images/DialerImages.h"
#include "comm/images/PanelImage.h"
#include "comm/images/UserKeyImages.h"
#include "panels/PropModule.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropUserKey.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

using namespace qorv;

void DecodeRecord(int Version, QIODevice &Stream)
{
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.SetDatabaseVersion(Version);
    record.Reset();
    record.LoadFromStream(Stream);
    TPropModule device;
    TPropTovraNACZone nac;
    record.DecodeCorrelations(device);
    record.DecodeCorrelations(nac);
    record.DecodeLegacyUserKeys(device);
    record.ClearUserKeyMembers();
    for (auto &view : record.GetReportingConfigs()) {
        view.GetFlags();
        view.GetCID();
        for (int i = 0; i < 4; ++i)
            view.GetCoder(i);
        record.GetIPAccountBits(view.ActivationType());
    }
    record.GetMessageText();
    record.GetActivationCount();
    record.GetDelay();
    record.GetUsageCount();
    record.GetActive3Type();
    TPropUserKey key;
    key.SetIndex(1);
    key.SetUser_Key_Function(TUserKeyFunction::ufUnlatch);
    key.SetCorrelation_Devices(QStringLiteral("FF"));
    record.EncodeUserKey(key, device);
    record.EncodeCorrelations(device);
    record.GetStream();
}

// Selector n (the first byte less 0x80): n % 5 is 0 an internal-point record of kind n / 5 % 12
// and index n / 60, 1 a user-key image of key n / 5 % 3, 2 and 3 a device record read into a
// detector and a module, 4 an actual-device record into a detector (n / 5 even) or a module.
void DecodeItemRecord(qorv::test::TTovraDevicePanel &Image, int Selector, int Version, QBuffer &Stream)
{
    TTovraPanel &panel = Image.Panel();
    static TPropDevice &detector = Image.Create(1, 10, TDeviceModel::Wexo_M01);
    static TPropDevice &module = Image.Create(2, 5, TDeviceModel::Wexo_M11);
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.ClearUserKeyMembers();
    switch (Selector % 5) {
    case 0: DecodeConfigRecord(panel, Selector / 5 % 12, 1, Stream, Selector / 60); break;
    case 1: DecodeUserKeyImage(panel, Selector / 5 % 3, Stream); break;
    case 2:
    case 3:
        record.SetDatabaseVersion(Version);
        record.Reset();
        record.LoadFromStream(Stream);
        DecodeDeviceImage(panel, Selector % 5 == 2 ? detector : module, record);
        break;
    default: DecodeActualDeviceImage(panel, Selector / 5 % 2 == 0 ? detector : module, Stream.readAll()); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "qorv_comm_images_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static qorv::test::TTovraDevicePanel image;
    static TDialerObjectsStandIn objects;
    if (size < 2)
        return 0;
    const int version = 12 + data[1] % 7;
    image.Panel().Panel().SetDatabase_Version(QString::number(version));
    QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        if (data[0] >= 0x80) {
            DecodeItemRecord(image, data[0] - 0x80, version, stream);
            return 0;
        }
        switch (data[0] % 5) {
        case 0: DecodePanelImage(image.Panel(), stream); break;
        case 1: DecodeDialerImage(objects, stream); break;
        case 2: DecodeOffPremiseImage(objects, stream); break;
        case 3: DecodeIPDialerImage(objects, stream, data[0] / 5 % 10); break;
        default: DecodeRecord(version, stream); break;
        }
    } catch (const qorv::Exception &) {
        // A refusal with its message is the expected answer to bytes that name nothing.
    }
    return 0;
}

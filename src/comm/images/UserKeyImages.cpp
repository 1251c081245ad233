/*
 * Builds and reads the image of one user key: its index, its function and two correlation masks at
 * fixed offsets. Encoding packs the key, then sends the record and leaves its copy; decoding
 * stores the copy first, then sets the key. Separately, it counts how often correlation groups
 * serve as inputs of a relation.
 */
#include "comm/images/UserKeyImages.h"

#include "comm/images/ConfiguredDevice.h"
#include "comm/images/ImageBytes.h"
#include "comm/images/ImageCopy.h"
#include "foundation/BitArrayHelper.h"
#include "panels/TovraPanel.h"

namespace qorv {

namespace {

constexpr int GroupsOffset = 2;
// The device mask follows the group mask directly, so its offset moves with CorrelationBytes.
constexpr int DevicesOffset = GroupsOffset + TConfiguredDevice::CorrelationBytes;

QString CopyName(int Number)
{
    return QStringLiteral("UserKey_%1.bin").arg(Number);
}

void CountMask(TTovraPanel &Panel, const QString &Mask)
{
    // Sized from the text, so that a bit past the last group is seen and refused.
    const TBitArrayHelper bits(Mask, 0);
    for (int group = 0; group < bits.BitCount(); ++group)
        if (bits.GetBit(group)) {
            TPropTovraCorrelation &correlation = Panel.CorrelationAt(group);
            // Adds to the present count, so a group named in both inputs of an item counts twice,
            // as does an item passed twice.
            correlation.SetUsageCount(quint16(correlation.UsageCount() + 1));
        }
}

} // namespace

QByteArray PackUserKeyImage(TPropUserKey &Key)
{
    QByteArray image(UserKeyImageSize, '\0');
    image[0] = char(Key.Index());
    image[1] = char(Ord(Key.User_Key_Function()));
    // replace keeps the image length only if the mask gives exactly CorrelationBytes bytes;
    // otherwise what follows would shift.
    image.replace(GroupsOffset, TConfiguredDevice::CorrelationBytes, CorrelationMaskToBytes(Key.Correlation_Groups()));
    image.replace(DevicesOffset, TConfiguredDevice::CorrelationBytes, CorrelationMaskToBytes(Key.Correlation_Devices()));
    return image;
}

void UnpackUserKeyImage(TPropUserKey &Key, const QByteArray &Image)
{
    const QByteArray image = Image.leftJustified(UserKeyImageSize, '\0', true);
    // The ordinal check comes before the first setter takes effect, so a refused function leaves
    // the key unchanged. Byte 0 is not read: the caller picks the key.
    Key.SetUser_Key_Function(EnumFromOrdinal<TUserKeyFunction>(quint8(image.at(1)), "User_Key_Function"));
    Key.SetCorrelation_Groups(BytesToCorrelationMask(image.mid(GroupsOffset, TConfiguredDevice::CorrelationBytes)));
    Key.SetCorrelation_Devices(BytesToCorrelationMask(image.mid(DevicesOffset, TConfiguredDevice::CorrelationBytes)));
}

void EncodeUserKeyImage(TTovraPanel &Panel, int KeyIndex, QIODevice &Stream)
{
    TPropUserKey &key = Panel.UserKeyAt(KeyIndex);
    PutEncodedImage(Stream, PackUserKeyImage(key), CopyName(key.Index()));
}

void DecodeUserKeyImage(TTovraPanel &Panel, int KeyIndex, QIODevice &Stream)
{
    // KeyIndex counts from 0 and the copy's number from 1, so index 0 is stored as UserKey_1.bin.
    // The read starts at the stream's current position.
    const QByteArray image = TakeReceivedImage(Stream, UserKeyImageSize, CopyName(KeyIndex + 1));
    UnpackUserKeyImage(Panel.UserKeyAt(KeyIndex), image);
}

void CountCorrelationInputs(TTovraPanel &Panel, TPropRelation &Item)
{
    CountMask(Panel, Item.Correlation_IN1());
    CountMask(Panel, Item.Correlation_IN2());
}

} // namespace qorv

#include "skin_graphics.h"

#include "app_error.h"
#include "bmp_codec.h"

#include <QFile>
#include <QtEndian>

namespace {

qint32 readInt32(QIODevice& in)
{
    return qFromLittleEndian<qint32>(readExactly(in, 4).constData());
}

void writeInt32(QIODevice& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    writeAll(out, QByteArray(bytes, 4));
}

std::unique_ptr<TSkinGraphic> readEntry(QIODevice& in)
{
    auto entry = std::make_unique<TSkinGraphic>();
    const qint32 length = readInt32(in);
    if (length > 0)
        entry->setName(QString::fromUtf8(readExactly(in, length)));
    const bool empty = readExactly(in, 1).at(0) != 0;
    if (!empty)
        entry->setBitmap(readBmpFile(in));
    return entry;
}

void writeEntry(QIODevice& out, const TSkinGraphic& entry)
{
    const QByteArray name = entry.Name().toUtf8();
    writeInt32(out, quint32(name.size()));
    if (!name.isEmpty())
        writeAll(out, name);
    const bool empty = entry.Bitmap().isNull() || entry.Bitmap().size().isEmpty();
    writeAll(out, QByteArray(1, empty ? '\1' : '\0'));
    if (!empty)
        writeBmp(out, entry.Bitmap());
}

} // namespace

TSkinGraphics::~TSkinGraphics()
{
    setOnChanged({});
}

void TSkinGraphics::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw AppError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TSkinGraphic* TSkinGraphics::Items(int index) const
{
    checkIndex(index);
    return entries[size_t(index)].get();
}

int TSkinGraphics::IndexOf(const TSkinGraphicName& name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (QString::compare(entries[size_t(i)]->Name(), name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TSkinGraphics::Add(const TSkinGraphic& entry)
{
    auto copy = std::make_unique<TSkinGraphic>();
    copy->Assign(&entry);
    entries.push_back(std::move(copy));
    Changed();
    return Count() - 1;
}

void TSkinGraphics::Delete(int index)
{
    checkIndex(index);
    entries.erase(entries.begin() + index);
    Changed();
}

void TSkinGraphics::Clear()
{
    TSkinUpdateBracket bracket(*this);
    while (Count() > 0)
        Delete(0);
}

void TSkinGraphics::Assign(const TSkinPersistent* source)
{
    if (!source) {
        Clear();
        return;
    }
    const auto* other = dynamic_cast<const TSkinGraphics*>(source);
    if (!other || other == this)
        return;
    TSkinUpdateBracket bracket(*this);
    Clear();
    for (const auto& entry : other->entries)
        Add(*entry);
}

void TSkinGraphics::LoadFromStream(QIODevice& in)
{
    Clear();
    if (quint32(readInt32(in)) != magic)
        throw AppError(QStringLiteral("Invalid file format."));
    const qint32 count = readInt32(in);
    for (qint32 i = 0; i < count; ++i)
        Add(*readEntry(in));
}

void TSkinGraphics::SaveToStream(QIODevice& out) const
{
    writeInt32(out, magic);
    writeInt32(out, quint32(Count()));
    for (const auto& entry : entries)
        writeEntry(out, *entry);
}

void TSkinGraphics::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    TSkinUpdateBracket bracket(*this);
    LoadFromStream(file);
}

void TSkinGraphics::SaveToFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    SaveToStream(file);
}

void TSkinGraphics::ReadData(QIODevice& in)
{
    TSkinUpdateBracket bracket(*this);
    Clear();
    LoadFromStream(in);
}

bool TSkinGraphics::WriteData(QIODevice& out) const
{
    if (Count() == 0)
        return false;
    SaveToStream(out);
    return true;
}

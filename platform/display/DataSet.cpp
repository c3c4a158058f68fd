/*
 * Keeps count doubles per record in one flat ring of capacity records: Push writes at the head
 * slot and advances it, Record counts back from the head, and Reserve copies the held records
 * oldest first into a larger ring. A readout set has a ring of one record, so each push overwrites
 * it.
 */
#include "platform/display/DataSet.h"

#include <algorithm>
#include <cstring>

namespace kestrel::display {

// At least one channel; labels are read as one 16-byte block per channel, each cut at its first
// NUL or after 16 bytes and trimmed, and only when the given count is positive.
DataSet::DataSet(int count, const char* labels, int history)
    : count_(std::max(count, 1)), trend_(history > 0), labels_(std::size_t(count_))
{
    if (labels && count > 0) {
        for (int c = 0; c < count_; ++c) {
            const char* block = labels + 16 * c;
            labels_[std::size_t(c)] = QString::fromLatin1(block, qsizetype(strnlen(block, 16))).trimmed();
        }
    }
    // History is capped at kMaxRecords; a readout set holds one record.
    capacity_ = trend_ ? std::min(history, kMaxRecords) : 1;
    ring_.assign(std::size_t(capacity_) * std::size_t(count_), 0.0);
}

const QString& DataSet::Label(int channel) const
{
    static const QString empty;
    return channel >= 0 && channel < count_ ? labels_[std::size_t(channel)] : empty;
}

void DataSet::Push(const double* values)
{
    if (!values) return;
    // Copies Count() doubles, so values must hold that many.
    std::memcpy(&ring_[std::size_t(head_) * std::size_t(count_)], values, sizeof(double) * std::size_t(count_));
    head_ = (head_ + 1) % capacity_;
    size_ = std::min(size_ + 1, capacity_);
    ++pushes_;
}

void DataSet::Reserve(int records)
{
    if (!trend_) return;
    records = std::min(records, kMaxRecords);
    if (records <= capacity_) return;
    std::vector<double> grown(std::size_t(records) * std::size_t(count_), 0.0);
    // Oldest first into the new ring.
    for (int k = size_ - 1, slot = 0; k >= 0; --k, ++slot)
        std::memcpy(&grown[std::size_t(slot) * std::size_t(count_)], Record(k), sizeof(double) * std::size_t(count_));
    ring_.swap(grown);
    capacity_ = records;
    // The held records now fill slots 0 to size_ - 1, so the next write goes to slot size_: with 3
    // held and a new capacity of 10, the head is 3 and Record(0) reads slot 2.
    head_ = size_ % capacity_;
}

const double* DataSet::Record(int k) const
{
    if (k < 0 || k >= size_) return nullptr;
    // Wraps back past slot 0: with capacity 4, head 1 and k = 2, the slot is -2 + 4 = 2.
    int slot = head_ - 1 - k;
    if (slot < 0) slot += capacity_;
    return &ring_[std::size_t(slot) * std::size_t(count_)];
}

double DataSet::Value(int channel) const
{
    if (channel < 0 || channel >= count_ || size_ == 0) return 0.0;
    return Record(0)[channel];
}

}  // namespace kestrel::display

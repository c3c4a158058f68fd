#pragma once
// A data set: count doubles per record. A trend set keeps a ring of records (appends are O(1);
// the ring grows when a chart needs a longer history); a readout set keeps one record that
// each push replaces.
#include <QString>
#include <cstdint>
#include <vector>

namespace kestrel::display {

class DataSet {
public:
    DataSet(int count, const char* labels, int history);

    int Count() const { return count_; }
    bool IsTrend() const { return trend_; }
    const QString& Label(int channel) const;
    // Records held (trend) or 1 once pushed (readout); capacity of the ring.
    int Size() const { return size_; }
    int Capacity() const { return capacity_; }
    std::int64_t Pushes() const { return pushes_; }

    void Push(const double* values);
    // Grows the ring to hold at least records (never shrinks; capped for safety).
    void Reserve(int records);
    // Record k back from the newest (k = 0 newest); null beyond what is held.
    const double* Record(int k) const;
    // Current value of a channel: the last pushed value, 0 before any push.
    double Value(int channel) const;

    static constexpr int kMaxRecords = 2000000;

private:
    int count_;
    bool trend_;
    std::vector<QString> labels_;
    std::vector<double> ring_;   // capacity_ records of count_ doubles
    int capacity_ = 1;
    int head_ = 0;               // slot of the next write
    int size_ = 0;
    std::int64_t pushes_ = 0;
};

}  // namespace kestrel::display

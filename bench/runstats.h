#pragma once
// The median, minimum and maximum of a benchmark's runs.

#include <QList>
#include <algorithm>

template <typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

template <typename T>
T minimum(const QList<T> &values)
{
    return *std::min_element(values.begin(), values.end());
}

template <typename T>
T maximum(const QList<T> &values)
{
    return *std::max_element(values.begin(), values.end());
}

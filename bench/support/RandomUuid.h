#pragma once

#include <QtCore/QUuid>

#include <random>

// A UUID drawn from a seeded generator, so benchmark workspaces are the same on every run.
inline QUuid randomUuid(std::mt19937_64 &random)
{
    const quint64 high = random();
    const quint64 low = random();
    return QUuid(static_cast<uint>(high >> 32), static_cast<ushort>(high >> 16), static_cast<ushort>(high),
                 static_cast<uchar>(low >> 56), static_cast<uchar>(low >> 48), static_cast<uchar>(low >> 40),
                 static_cast<uchar>(low >> 32), static_cast<uchar>(low >> 24), static_cast<uchar>(low >> 16),
                 static_cast<uchar>(low >> 8), static_cast<uchar>(low));
}

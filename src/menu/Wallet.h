#pragma once
#include <climits>

namespace rivora {

/// Sums of the wallet's counters (money, diamonds): a reward never wraps a large balance round to a negative one.
struct Wallet {
  /// `balance` + `amount`, held at INT_MAX.
  static constexpr int added(int balance, int amount) {
    const long long sum = static_cast<long long>(balance) + amount;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
  }
};

}  // namespace rivora

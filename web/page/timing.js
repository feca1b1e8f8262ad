// ---- How long the status waits (pure) ----
// Shared by the status and by the tests that check it.

export const SETTLE_MS = 300;    // no move for this long: the move has settled
export const MOVING_MS = 1000;   // during a continuous move, at most one status this often

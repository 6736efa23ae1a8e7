// The shell's modal forms, in drawing order (a later one lies above an earlier
// one): TradeForm, SellForm, PositionSellModal, SellHistoryModal,
// EvaluationModal.
//
// How a modal plugs in: add its entry at its place in the order. The entry
// receives the shell's `ShellContext`, draws nothing while the modal's state
// is unset, and passes the modal only the props it uses, e.g.
//   (c) => c.trades.evaluationTrade && (
//     <EvaluationModal value={c.trades.evaluationTrade} onClose={c.trades.closeEvaluation} onSave={c.trades.saveTrade} />
//   ),
import type { ReactNode } from "react";
import type { ShellContext } from "./shellContext";

export const MODALS: ReadonlyArray<(context: ShellContext) => ReactNode> = [];

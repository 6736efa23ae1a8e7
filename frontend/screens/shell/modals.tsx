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
import { EvaluationModal } from "../trade/EvaluationModal";
import { PositionSellModal } from "../trade/PositionSellModal";
import { SellForm } from "../trade/SellForm";
import { SellHistoryModal } from "../trade/SellHistoryModal";
import { TradeForm } from "../trade/TradeForm";
import type { ShellContext } from "./shellContext";

export const MODALS: ReadonlyArray<(context: ShellContext) => ReactNode> = [
  ({ data, trades: t }) =>
    t.formTrade && (
      <TradeForm
        key={t.formTrade.id}
        value={t.formTrade}
        settings={data.settings}
        accounts={data.accounts}
        stocks={data.stockMaster}
        styles={data.tradingStyles}
        setups={data.tradeSetups}
        rules={data.rules}
        systemDisciplines={data.systemDisciplines}
        trades={data.trades}
        onClose={t.closeTradeForm}
        onSave={t.saveTrade}
      />
    ),
  ({ data, trades: t }) =>
    t.sellTrade && (
      <SellForm
        key={`${t.sellTrade.id}:${t.editingExecution?.id ?? ""}`}
        value={t.sellTrade}
        settings={data.settings}
        accounts={data.accounts}
        execution={t.editingExecution}
        onClose={t.closeSellForm}
        onSave={t.saveTrade}
      />
    ),
  ({ data, trades: t }) => {
    const summary = t.positionToSell;
    return (
      summary && (
        <PositionSellModal
          key={summary.key}
          summary={summary}
          settings={data.settings}
          accounts={data.accounts}
          onClose={t.closePositionSell}
          onSave={(sale) => t.sellPosition(summary, sale)}
        />
      )
    );
  },
  ({ trades: t }) => {
    const trade = t.historyTrade;
    return (
      trade && (
        <SellHistoryModal
          key={trade.id}
          value={trade}
          onClose={t.closeHistory}
          onEdit={(execution) => t.editExecution(trade, execution)}
          onDelete={t.deleteExecution}
          onEvaluate={() => t.evaluateFromHistory(trade)}
        />
      )
    );
  },
  ({ trades: t }) =>
    t.evaluationTrade && (
      <EvaluationModal key={t.evaluationTrade.id} value={t.evaluationTrade} onClose={t.closeEvaluation} onSave={t.saveTrade} />
    ),
];

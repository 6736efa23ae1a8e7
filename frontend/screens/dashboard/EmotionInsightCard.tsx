// One emotion insight of a phase: its emotion, the sample quality and the sentence.
import { sampleQualityLabel, type EmotionInsight } from "../../logic/emotions";

export function EmotionInsightCard({ insight }: { insight: EmotionInsight }) {
  const { performance } = insight;
  return (
    <article className={`emotion-insight ${performance?.tone ?? "neutral"}`}>
      <div>
        <span>EMOSI {insight.phase}</span>
        {performance !== null && <span>{sampleQualityLabel(performance.sampleQuality)}</span>}
      </div>
      <strong>{performance?.emotion ?? "Belum cukup data"}</strong>
      <p>{insight.message}</p>
    </article>
  );
}
